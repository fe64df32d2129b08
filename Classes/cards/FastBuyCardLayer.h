#pragma once

#include "data/CardInfo.h"
#include "engine/Geometry.h"
#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"
#include "widgets/OwnBusyIndicator.h"

namespace engine {
class AtlasLabel;
class Layer;
class Menu;
class MenuItem;
class Node;
class Ref;
class Slider;
} // namespace engine

// The quick card purchase over the stage hall or the room: cards of one card type for diamonds, the
// count picked with a slider, bought with message 61. The price turns the cards' production coins and
// time into diamonds (ceil(count x coins / coins per diamond + count x seconds / (minutes per diamond x
// 60))). A card still locked by the factory's level, or one the warehouse has no room for, is offered a
// way to the factory or the warehouse instead; "btnToProduce" leads to the factory's produce tab. The
// ways out are the notifications "GOTO_CARD_FACTORY", "GOTO_CARD_WAREHOUSE" and
// "GOTO_CARD_FACTORY_PRODUCE", which the hall and the room turn into a change of screen.
//
// Layout "ui/fast_buy_card.json" in the panel; the dialog swallows every touch at priority -133, its
// menu (tag 1001) and slider take theirs at -134. A touch outside "imgBg" closes it.
//
// While coins per diamond or minutes per diamond is unknown (0 or less) no price shows and the buy item
// sends nothing.
class FastBuyCardLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuPriority = -134;
    static constexpr int kMenuTag = 1001;
    static constexpr int kPriceTag = 1001;
    static constexpr int kCountLabelTag = 1000;
    static constexpr int kBusySeconds = 5;
    static constexpr float kSliderMaximum = 100;
    static constexpr float kCardSide = 102;

    // A copy of the catalogue card of the tapped slot and where the slot stands in the opener's layer
    // (the bought cards' animation plays there). Null when the layout or one of its widgets is missing.
    static FastBuyCardLayer* create(const CardInfo& card, const engine::Point& position);

    const char* kindName() const override { return "FastBuyCardLayer"; }

    virtual const CardInfo& getCardInfo() const { return m_card; }
    virtual void setCardInfo(const CardInfo& card) { m_card = card; }
    virtual const engine::Point& getCardPos() const { return m_cardPos; }
    virtual void setCardPos(const engine::Point& position) { m_cardPos = position; }

    // The warehouse's capacity less the units its cards take; the dialog offers at most this many cards
    // (each counted as one unit).
    int calculateCanBuyNum() const;
    // Whole diamonds for the chosen count; 0 without exchange rates.
    int calculateCardPrice() const;
    void refreshCardPrice();
    void percentNumEvent(engine::Slider* slider);
    void sendBuyCardRequest();
    void enterShop();
    void onSendBuyCardCallBack(engine::Ref* result);
    void toFactory();
    void toWareHouse();
    void toFactoryProduce(engine::Ref* sender, engine::WidgetTouchEvent event);

    // ---- inspection
    int getCount() const { return m_nCount; }
    engine::Slider* getSlider() const { return m_pSlider; }
    engine::Node* getCountBubble() const { return m_pCountBubble; }
    engine::AtlasLabel* getPriceLabel() const { return m_pPriceLabel; }
    engine::Menu* getBuyMenu() const { return m_pBuyMenu; }
    // The buy item, or the confirm item of a locked card or a full warehouse.
    engine::MenuItem* getConfirmItem() const { return m_pConfirm; }
    // The red tip of a locked card or a full warehouse, or null.
    engine::Node* getTip() const { return m_pTip; }

    void enter() override;
    void exit() override;

private:
    friend class engine::MakeAccess;
    FastBuyCardLayer();
    bool init(const CardInfo& card, const engine::Point& position);
    bool intWithJsonTip();
    bool hasRates() const;
    void buildPurchase(engine::Widget* root, engine::Widget* sliderPlace, engine::Widget* buyPlace);
    void buildWayOut(engine::Widget* root, engine::Widget* sliderPlace, engine::Widget* buyPlace, bool locked);
    engine::MenuItem* makeButton(engine::Widget* place, void (FastBuyCardLayer::*action)());

    CardInfo m_card;
    engine::Point m_cardPos { -1, -1 };
    int m_nCount = -1;
    engine::AtlasLabel* m_pPriceLabel = nullptr;
    engine::Node* m_pCountBubble = nullptr;
    engine::Slider* m_pSlider = nullptr;
    engine::Menu* m_pBuyMenu = nullptr;
    engine::MenuItem* m_pConfirm = nullptr;
    engine::Node* m_pTip = nullptr;
    OwnBusyIndicator m_busy;
};
