#pragma once

#include "engine/Geometry.h"
#include "engine/Make.h"
#include "engine/WeakRef.h"
#include "engine/Widget.h"
#include "widgets/BaseLayer.h"
#include "widgets/PlayerGuideLayer.h"
#include "widgets/Purchases.h"

#include <map>
#include <string>
#include <vector>

class CardInfo;
class HallGatesInfo;

namespace engine {
class ImageView;
class Node;
class Ref;
class ScrollPanel;
} // namespace engine

// The stage hall's content (layout "ui/hall_guanqia.json"): the horizontally scrolling stage map, the
// card bar, the two prop slots, the horn ticker and the back button.
//
// Stage map: one button "btnGq<n>" per stage of the gate table (stage ids run from 1 without gaps),
// tagged with its stage id; stages above the own stage level are locked (not bright, no action, their
// incoming line "scLine<n-1>" hidden); the current stage carries a pulsing ring. The leading players of
// each stage (answer 101) sit above its button as round portraits with a medal. A rise of the own stage
// level while the hall is shown grows the line into the new stage, then lays the map out again.
//
// Card bar: one picture "imgCard<s>" per card kind, the owned ones with their count and star level
// (after the card bag answer). Prop slots: slot 1 (prop 14001) and slot 2 (prop 15001, the horn) with
// the owned counts; a tap buys the prop or, for an owned horn, opens the horn dialog.
//
// Tutorial: unless the first-game tutorial is done (progress 123) a touch filter (tag 1080) lets only
// the guide's target through: step 2000 points at the current stage's button, step 2001 opens the stage
// dialog and points at its fight button.
//
// Navigation notifications of the quick card purchase and the not-enough-diamonds dialog switch the
// scene at once. Everything runs on the drawing thread.
class HallLayer : public BaseLayer
{
public:
    static constexpr const char* kLayout = "ui/hall_guanqia.json";

    // Prop ids of the two slots.
    static constexpr int kSlotOneProp = 14001;
    static constexpr int kHornProp = 15001;
    static constexpr int kSlotOneShopItem = Purchases::kSoberingOffer.shopItem;
    static constexpr int kHornShopItem = Purchases::kHornOffer.shopItem;
    // What a purchase adds to the shown count (the server's counts are not read again).
    static constexpr int kBoughtCount = 5;

    static constexpr int kGuideFilterTag = 1080;
    static constexpr int kGuideFilterZ = 10000;
    static constexpr int kGuideStageStep = 2000;
    static constexpr int kGuideDialogStep = 2001;
    static constexpr int kStagePointerTag = 1085;
    static constexpr int kDialogPointerTag = 1000;
    static constexpr int kPointerZ = 10000;
    static constexpr int kGuideTextTag = 1060;
    static constexpr int kGuideTextZ = 10001;
    static constexpr int kGuideTextPriority = -1002;
    static constexpr int kStageDialogTag = 1090;
    static constexpr int kStageDialogZ = 1;
    static constexpr int kRingTag = 1095;
    static constexpr int kRingZ = 1;
    static constexpr int kBuyDialogTag = 9800;
    static constexpr int kDialogZ = 1000;
    static constexpr int kMarqueeZ = 1000;
    static constexpr float kMarqueeX = 212;
    static constexpr float kMarqueeY = 600;
    // Card pictures are tagged 1000 + slot.
    static constexpr int kCardTagBase = 1000;
    static constexpr int kCardCountTag = 3000;
    static constexpr int kCardCrossTag = 3001;
    static constexpr int kCardLevelTag = 3002;
    // On a prop picture: the cross 2000 + slot, the count 1000 + slot.
    static constexpr int kPropCrossTagBase = 2000;
    static constexpr int kPropCountTagBase = 1000;
    // On a stage button: the name and its plate; the medals 1100 + j. In "imgHide<n>": portraits 1200 + j.
    static constexpr int kGateNameTag = 1096;
    static constexpr int kGatePlateTag = 1097;
    static constexpr int kMedalTagBase = 1100;
    static constexpr int kLeaderTagBase = 1200;
    static constexpr int kMaxLeaders = 50;
    static constexpr int kHornUseTag = 1098;

    // The line growing into a new stage starts 20 wide and grows by 10 every 0.05 s.
    static constexpr int kLineStartWidth = 20;
    static constexpr int kLineStep = 10;
    static constexpr float kLineInterval = 0.05f;
    static constexpr float kLeaderSize = 55;
    static constexpr float kGuideMapWidth = 960;

    struct itemPosInfo
    {
        int slot = 0;
        int count = 0;
        int param1 = 0;
        std::string desc;
    };
    struct CardTypeInfo
    {
        int slot = 0;
        std::string desc;
    };
    struct CardTipsInfo
    {
        std::string desc;
        int count = 0;
        bool unlocked = false;
        int cardId = -1;
    };

    // A layout that is missing or lacks one of its fixed widgets ("Panel", "btnBack", "scGuanqia")
    // leaves the hall empty (with one warning); the scene is still made.
    static HallLayer* create();

    const char* kindName() const override { return "HallLayer"; }
    bool init() override;
    void enter() override;
    void afterTransition() override;
    void exit() override;

    // Guide steps 2000 and 2001; other values do nothing.
    void hallPlayGuide(int step);
    // The owned cards of the card bag into the card bar.
    void AddCardlist();

    // ---- handlers
    void openBack();
    void onBtnGqCallbak(engine::Widget* button);
    void showClickCardTips(engine::Widget* card);
    void usePropPush(engine::Widget* prop, engine::WidgetTouchEvent event);
    // No caller: hides the slot's pressed mark and opens its prop tip.
    void usePropRelease(int slot);
    // No caller: restores the map's remembered width and removes the node.
    void removeGqOpenAni(engine::Node* node);

    // ---- observers
    void refreshHallGq(engine::Ref* object);
    void showHornChat(engine::Ref* object);
    void onBuyItemCallBack(engine::Ref* object);
    void onGoFactoryCallBack(engine::Ref* object);
    void onGoFactoryProduceCallBack(engine::Ref* object);
    void onGoShopCallBack(engine::Ref* object);
    void onGoWarehouseCallBack(engine::Ref* object);
    void onGetStageTopHead(engine::Ref* object);

    // ---- inspection
    engine::Widget* getRoot() const { return m_pRoot; }
    engine::ScrollPanel* getMap() const { return m_pMap; }
    int getShownStageLevel() const { return m_shownStageLevel; }
    int getGuideStep() const { return m_guideStep; }
    int getLineWidth() const { return m_lineWidth; }
    unsigned getMapWidth() const { return m_mapWidth; }
    const std::map<int, itemPosInfo>& getItemPosInfo() const { return m_itemPos; }
    const std::map<int, CardTypeInfo>& getCardTypeInfo() const { return m_cardTypes; }
    const std::map<int, CardTipsInfo>& getCardTipsInfo() const { return m_cardTips; }
    const std::map<int, std::string>& getPropTips() const { return m_propTips; }
    PlayerGuideLayer* getGuideLayer() const { return m_pGuide.get(); }

private:
    friend class engine::MakeAccess;
    HallLayer() = default;

    void loadHallGqInfo();
    void addGateNames();
    void initCardBar(int progress);
    void initPropSlots(int progress);
    void rebuildItemPosInfo();
    void playGqLevelupAni(float dt);
    void growLine();

    // The pieces of a slot: its picture, buy mark and pressed mark ("imgProp<s>", ...), or null.
    engine::ImageView* propPicture(int slot) const;
    engine::Widget* propBuyMark(int slot) const;
    engine::Widget* propPressedMark(int slot) const;
    // The cross and the count of a prop slot, replacing the ones shown.
    void showPropCount(int slot, int count);
    void removePropCount(int slot);
    // The map's stage button of a stage id, or null.
    engine::Widget* stageButton(int stageId) const;
    engine::Widget* stageLine(int stageId) const;
    // The stages of the store's gates ("gateinfo1", ...) in gate order, each with its map button;
    // a gate missing from the store or from the map is left out.
    struct MapStage {
        HallGatesInfo* gate;
        engine::Widget* button;
    };
    std::vector<MapStage> mapStages() const;

    // The dialogs the hall opens; each is added to this layer.
    void openStageDialog();
    void openBuyItemDialog(int slot);
    void openHornDialog();
    void openPropTips(int slot, const std::string& text);
    void openFastBuyCard(const CardInfo& card, const engine::Point& at);
    // The stage dialog's pass-through rectangle for its fight button, in world coordinates; false when
    // no dialog is open.
    bool stageDialogGuideRect(engine::Rect& rect) const;

    void addBlinkingPointer(const std::string& picture, const engine::Point& at, int tag);
    void addGuideText(const engine::Rect& target);

    static int tutorialProgress();

    engine::Widget* m_pRoot = nullptr;
    engine::ScrollPanel* m_pMap = nullptr;
    int m_shownStageLevel = 0;
    int m_lineWidth = kLineStartWidth;
    int m_growingLine = 0;
    unsigned m_mapWidth = 0;
    int m_guideStep = kGuideStageStep;
    engine::WeakRef<PlayerGuideLayer> m_pGuide;
    engine::WeakRef<engine::Node> m_pMarquee;
    engine::WeakRef<engine::Node> m_pHornLayer;
    engine::WeakRef<engine::Node> m_pPropTipLayer;

    std::map<int, int> m_propPositions { { kSlotOneProp, 1 }, { kHornProp, 2 } };
    std::map<int, itemPosInfo> m_itemPos;
    std::map<int, CardTypeInfo> m_cardTypes;
    std::map<int, CardTipsInfo> m_cardTips;
    std::map<int, std::string> m_propTips;
};
