/*
 * Drives the dialogs that the hall's two prop slots open, through real widget taps, and checks
 * what they show, what they send and when they close. Store values have to be in place before the
 * hall is shown or the slot tapped, because the prop count picks the horn or the purchase dialog
 * and the coins decide what Buy does. Recorded requests are cleared just before the tap under
 * test, so the ids compared belong to that tap alone. The tip bubble is tested by itself, in a
 * scene without the hall.
 */
#include "HallFixture.h"

#include "engine/AtlasLabelWidget.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/NineSliceSprite.h"
#include "engine/WeakRef.h"
#include "lobby/HallBuyItemLayer.h"
#include "lobby/HallChatHornContentLayer.h"
#include "lobby/HallHornLayer.h"
#include "lobby/HallPropTipsLayer.h"
#include "lobby/ShopBuyFastLayer.h"
#include "widgets/TGridView.h"

#include <string>

using namespace halltest;
using wire::WireEncoder;

namespace {

class HallDialogs : public HallFixture
{
protected:
    // The hall at tutorial progress 123 with its prop purchase dialog of a slot open.
    HallBuyItemLayer* openPurchase(int slot)
    {
        m_hall = showHall();
        EXPECT_NE(m_hall, nullptr);
        // The helper returns a value, so it cannot use ASSERT, which returns nothing; it hands
        // back null and the caller asserts on that.
        if (m_hall == nullptr) {
            return nullptr;
        }
        tapWidget("imgProp" + std::to_string(slot));
        // The cast gives null when the tap opened no purchase dialog, for example when horns are
        // owned and slot 2 opens the horn dialog instead.
        return dynamic_cast<HallBuyItemLayer*>(m_hall->getChildByTag(HallLayer::kBuyDialogTag));
    }

    HallLayer* m_hall = nullptr;
};

TEST_F(HallDialogs, ThePurchaseDialogSellsTheSlotsPropWithEnoughCoins)
{
    struct Case
    {
        int slot;
        int price;
        int shopItem;
        const char* textKey;
    };
    store().UiTexts.set("roomxingjiulingtip", "Cure your hangover");
    store().UiTexts.set("roomlabatip", "Shout to everyone");
    for (const Case& c : { Case { 1, 23000, 321, "roomxingjiulingtip" }, Case { 2, 4000, 341, "roomlabatip" } }) {
        SCOPED_TRACE(c.slot);
        // Coins equal to the price are the edge case: they must still count as enough, so Buy
        // sends the purchase and does not open the coins-short dialog.
        store().self.coins = c.price;
        views().reset();
        HallBuyItemLayer* buy = openPurchase(c.slot);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->getPrice(), c.price);
        EXPECT_EQ(buy->getZOrder(), HallLayer::kDialogZ);
        EXPECT_EQ(widget<engine::LabelWidget>("taBuyItem")->text(), store().UiTexts.get(c.textKey));
        EXPECT_EQ(widget<engine::AtlasLabelWidget>("lblPrice")->stringValue(), std::to_string(c.price));
        EXPECT_EQ(store().pendingShopItemId, c.shopItem);
        requests.clear();
        tapWidget("btnBuy");
        ASSERT_EQ(requests.ids(), (std::vector<int> { 224 }));
        // The decoder moves on with each read, so these reads must stay in the order of the fields
        // in the body.
        wire::WireDecoder body = requests.last().read();
        EXPECT_EQ(body.byte(), 0);
        EXPECT_EQ(body.i32(), 1);
        EXPECT_EQ(body.i32(), c.shopItem);
        EXPECT_EQ(body.i32(), 1);
        EXPECT_EQ(store().pendingPurchaseKind, 1);
        EXPECT_TRUE(views().getCurrentView()->getIsLoad());
        // The hall's purchase answer closes the dialog.
        deliver(224, WireEncoder().i32(1).records32({ WireEncoder().i32(c.shopItem).i32(1) }));
        EXPECT_EQ(m_hall->getChildByTag(HallLayer::kBuyDialogTag), nullptr);
    }
}

TEST_F(HallDialogs, TooFewCoinsHandTheSlotOverToTheCoinsShortDialog)
{
    // 22000 coins against a price of 23000 leave 1000 short, and at 10 coins a diamond that makes
    // the cost of 100 diamonds expected below.
    store().self.coins = 23000 - 1000;
    store().coinsPerDiamond = 10;
    HallBuyItemLayer* buy = openPurchase(1);
    ASSERT_NE(buy, nullptr);
    requests.clear();
    tapWidget("btnBuy");
    EXPECT_TRUE(requests.sent().empty());
    EXPECT_EQ(m_hall->getChildByTag(HallLayer::kBuyDialogTag), nullptr) << "the purchase dialog goes";
    auto* fast = dynamic_cast<ShopBuyFastLayer*>(findNode(
        [](const engine::Node* n) { return dynamic_cast<const ShopBuyFastLayer*>(n) != nullptr; }));
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->getParent(), m_hall);
    EXPECT_EQ(fast->getKind(), ShopTypeProp);
    EXPECT_EQ(fast->getDiamondCost(), 100);
    EXPECT_EQ(store().pendingPurchaseKind, 1);

    // Once the coins are there the hall buys nothing by itself: the player taps the slot again.
    store().self.diamonds = 100;
    // The diamonds held equal the cost exactly, so the quick purchase goes out as request 231.
    tapWidget("btnFastBuy");
    ASSERT_EQ(requests.ids(), (std::vector<int> { 231 }));
    deliver(231, WireEncoder().i32(1));
    // The list still holds the one 231 after its answer; a purchase started by the hall itself
    // would have added a 224.
    EXPECT_EQ(requests.ids(), (std::vector<int> { 231 }));
    EXPECT_EQ(m_hall->getItemPosInfo().at(HallLayer::kSlotOneProp).count, 0);
}

TEST_F(HallDialogs, TheHornDialogTakesFortyCharactersAndSendsThem)
{
    // Owning horns is what makes slot 2 open the horn dialog; with none it would open the purchase
    // dialog.
    store().propBag[HallLayer::kHornProp] = 2;
    store().hornHistory = { "Me:first", "Me:second" };
    m_hall = showHall();
    ASSERT_NE(m_hall, nullptr);
    tapWidget("imgProp2");
    auto* horn = dynamic_cast<HallHornLayer*>(findNode(
        [](const engine::Node* n) { return dynamic_cast<const HallHornLayer*>(n) != nullptr; }));
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->getHornList()->getGridView()->usedCellCount(), 2u) << "the own accepted lines";
    engine::EditBox* box = horn->getEditBox();
    EXPECT_EQ(box->touchPriority(), HallHornLayer::kEditBoxPriority);
    tapNode(box);
    typeText(std::string(41, 'a'));
    EXPECT_EQ(box->getText(), std::string(40, 'a')) << "no 41st character";
    requests.clear();
    tapWidget("btnSend");
    ASSERT_EQ(requests.ids(), (std::vector<int> { 133 }));
    EXPECT_EQ(requests.last().read().str(), std::string(40, 'a'));
    // The dialog is gone right after the tap, with no answer delivered in between.
    EXPECT_EQ(findKind<HallHornLayer>(), nullptr);
}

TEST_F(HallDialogs, AnEmptyHornSendsNothing)
{
    store().propBag[HallLayer::kHornProp] = 1;
    m_hall = showHall();
    ASSERT_NE(m_hall, nullptr);
    tapWidget("imgProp2");
    requests.clear();
    // Taken after the slot tap, which may count a click of its own, so the comparison covers the
    // Send button alone.
    const int clicks = clickCount();
    tapWidget("btnSend");
    EXPECT_TRUE(requests.sent().empty());
    EXPECT_EQ(clickCount(), clicks);
}

TEST_F(HallDialogs, ATipWrapsAtTwoHundredPoints)
{
    struct Case
    {
        size_t characters; // 10 points each at size 20
        int lines;
        float textWidth;
    };
    // 45 characters make 450 points, so lines of 200, 200 and 50. 20 characters fill one line
    // exactly and the 21st starts a second. 12 characters stay on one line and the text shrinks to
    // 120.
    for (const Case& c : { Case { 45, 3, 200 }, Case { 20, 1, 200 }, Case { 21, 2, 200 }, Case { 12, 1, 120 } }) {
        SCOPED_TRACE(c.characters);
        HallPropTipsLayer* tip = HallPropTipsLayer::create();
        ASSERT_NE(tip, nullptr);
        tip->showTips(1, std::string(c.characters, 'x').c_str());
        startSceneWith(tip);
        EXPECT_EQ(tip->getLineCount(), c.lines);
        EXPECT_EQ(tip->getText()->getDimensions().width, c.textWidth);
        EXPECT_EQ(tip->getText()->getDimensions().height, 20 * c.lines + 10);
        ASSERT_NE(tip->getBackground(), nullptr);
        EXPECT_EQ(tip->getBackground()->getContentSize().width, c.textWidth + 30);
        EXPECT_EQ(tip->getBubble()->getPosition(), engine::Point(640, 110));
        // The bubble stands on the middle of its lower edge: a tap near its top keeps it, a tap just
        // below it closes it.
        const engine::Size bubble = tip->getBubble()->getContentSize();
        // A tap may destroy the tip, so its survival is read through a weak reference and not
        // through the raw pointer.
        engine::WeakRef<HallPropTipsLayer> alive(tip);
        // This point lies 4 points inside the right and the upper edge, so it also shows that the
        // bubble's full size counts as inside.
        tap(engine::Point(640 + bubble.width / 2 - 4, 110 + bubble.height - 4));
        EXPECT_TRUE(alive) << "a tap on the bubble";
        tap(engine::Point(640, 106));
        EXPECT_FALSE(alive) << "a tap below the bubble";
    }
}

} // namespace
