#pragma once

#include "engine/Geometry.h"
#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

#include <string>

namespace engine {
class AtlasLabelWidget;
class Label;
class LabelWidget;
class Menu;
class Ref;
class SpriteMenuItem;
class Widget;
} // namespace engine

// The stage dialog ("ui/hall_point_detail.json") for the store's selected stage: its name and text, the
// player's rank and honour in it, the player's charm, and two tabs, the stage's tasks and its chart. The
// fight buttons ("btnChanllenge" with the tasks tab, "btnFightRank" with the chart tab, on the same
// spot) ask for a stage fight (193 in mode 5) once the first-game tutorial is done, at most once per
// dialog, and open the dice tutorial (progress 0) or the card tutorial (progress 500) before that.
//
// A fight refused for want of coins (the room message 152 while the own coins are below the hall's
// entry fee) opens the stage coin dialog; once its coins are bought the dialog asks for the fight again
// by itself.
//
// A full-screen window: shown at once without the pop-in, closed only by "btnClose". It swallows every
// touch at priority -131; its layout's widgets take theirs at -132. The tab shown is the touch group's
// child with tag 1000.
class CheckPointLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -131;
    static constexpr int kLayoutPriority = -132;
    static constexpr int kTabItemPriority = -132;
    static constexpr int kTabTag = 1000;
    static constexpr int kChosenTabZ = 300;
    static constexpr int kOtherTabZ = -1;
    static constexpr int kCoinDialogTag = 108;
    static constexpr int kCoinDialogZ = 2000;
    static constexpr int kNotInRankTag = 1001;
    static constexpr int kBusySeconds = 5;
    static constexpr int kStageFightMode = 5;

    enum class Tab { None, Tasks, Chart };

    static CheckPointLayer* create();

    const char* kindName() const override { return "CheckPointLayer"; }

    void enter() override;
    void exit() override;

    // The fight button's rectangle in world coordinates ("btnFightRank": world position minus half its
    // size, its size); the hall guide lets touches through it.
    engine::Rect getGuideRect() const;

    // ---- observers
    void initData(engine::Ref* object);
    void selectTab(engine::Ref* object);
    void onCoinNotEnough(engine::Ref* object);
    void onBuyCoinCallBack(engine::Ref* object);

    // ---- buttons
    void toFight();
    void fightRank();
    // The tab switch; `touched` plays the click.
    void showTab(Tab tab, bool touched);

    // ---- inspection
    Tab getTab() const { return m_tab; }
    bool isFightSent() const { return m_bFightSent; }
    engine::SpriteMenuItem* getTasksItem() const { return m_pTasksItem; }
    engine::SpriteMenuItem* getChartItem() const { return m_pChartItem; }
    engine::Label* getDescription() const { return m_pDescription; }
    engine::WidgetGroup* getTouchGroup() const { return m_pPanel; }

private:
    friend class engine::MakeAccess;
    CheckPointLayer() = default;
    bool init();
    engine::SpriteMenuItem* replaceTabButton(const char* name, const char* normal, const char* selected, Tab tab,
        engine::Menu*& menu);
    void fight();

    engine::Widget* m_pRoot = nullptr;
    engine::SpriteMenuItem* m_pTasksItem = nullptr;
    engine::SpriteMenuItem* m_pChartItem = nullptr;
    engine::Menu* m_pTasksMenu = nullptr;
    engine::Menu* m_pChartMenu = nullptr;
    engine::Widget* m_pFightRank = nullptr;
    engine::Widget* m_pChanllenge = nullptr;
    engine::LabelWidget* m_pBarRank = nullptr;
    engine::AtlasLabelWidget* m_pRank = nullptr;
    engine::Label* m_pDescription = nullptr;
    Tab m_tab = Tab::None;
    bool m_bFightSent = false;
    int m_stageId = 1;
};
