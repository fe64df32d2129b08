#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"
#include "data/PropInfo.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "framework/ViewType.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "lobby/ShopBuyFastLayer.h"
#include "lobby/ShopLayer.h"
#include "room/RoomBuyCoinLayer.h"
#include "room/RoomBuyItemLayer.h"
#include "room/RoomHappyCoinLayer.h"
#include "room/RoomSettingLayer.h"
#include "room/RoomWarningLayer.h"
#include "widgets/LoadingLayer.h"

namespace {

using roomtest::kOwnId;

// The room's purchases and its settings, at a table of two: the own player and 1002.
class RoomPurchases : public roomtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        textsAsKeys({ "shopcoinnotenough", "staticshopfast", "staticentershop", "roomnotenouchcoin1",
            "roomnotenouchcoin2", "roomlabatip", "roomxingjiulingtip" });
        store().UiTexts.set("roomhappycoin", "%d offers left, %d coins");
        store().coinsPerDiamond = 100;
        store().self.diamonds = 10;
        for (const char* row : { "14001^^Cure^^Clears drunkenness^^DJ_xinjiulin01.png^^1^^2^^30^^1",
                                 "15001^^Horn^^Speaks to all^^DJ_laba01.png^^1^^1^^0^^1" }) {
            auto* prop = new PropInfo();
            prop->setData(row);
            store().propInfos.set("propinfo" + std::to_string(prop->getTemplateId()), RecordRef<PropInfo>(prop));
        }
    }

    void enter()
    {
        enterRoom();
        sitDown({ kOwnId, 1002 });
        requests.clear();
    }

    LoadingLayer* busy() const { return dynamic_cast<LoadingLayer*>(scene()->getLoadingLayer()); }
    void answerPay(int32_t result) { deliver(231, wire::WireEncoder().i32(result)); }
};

// The horn with too few coins: the buy dialog hands over to the coins-short dialog, and once the coins
// have come the room buys the horn itself under its own 5 s indicator, which the closing coins-short
// dialog leaves alone. Refused coins buy nothing and lead to the not-enough-diamonds dialog.
TEST_F(RoomPurchases, PropPurchaseShortOfCoinsGoesOnAfterTheCoins)
{
    for (int32_t result : { 1, 0 }) {
        SCOPED_TRACE(result);
        store().self.coins = 3999;
        enter();
        tapWidget("imgProp2");
        RoomBuyItemLayer* buy = findKind<RoomBuyItemLayer>();
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->getTag(), RoomBuyItemLayer::kTag);
        tapWidget("btnBuy");
        ShopBuyFastLayer* fast = findKind<ShopBuyFastLayer>();
        ASSERT_NE(fast, nullptr);
        EXPECT_EQ(fast->getDiamondCost(), 1);
        tapWidget("btnFastBuy");
        ASSERT_EQ(requests.ids(), (std::vector<int> { 231 }));
        EXPECT_EQ(requests.last(231).read().i32(), 100);

        answerPay(result);
        EXPECT_EQ(findKind<ShopBuyFastLayer>(), nullptr);
        EXPECT_EQ(store().pendingPurchaseKind, -1);
        if (result != 0) {
            ASSERT_EQ(requests.ids(), (std::vector<int> { 231, 224 }));
            wire::WireDecoder body = requests.last(224).read();
            body.byte();
            EXPECT_EQ(body.i32(), 1);
            EXPECT_EQ(body.i32(), RoomBuyItemLayer::kHornShopItem);
            EXPECT_EQ(body.i32(), 1);
            ASSERT_NE(busy(), nullptr);
            EXPECT_TRUE(busy()->isBlockTouches());
            EXPECT_EQ(findKind<NotEnoughMoneyLayer>(), nullptr);
            runSeconds(4.9);
            EXPECT_NE(busy(), nullptr);
            runSeconds(0.2);
            EXPECT_EQ(busy(), nullptr);
        } else {
            EXPECT_EQ(requests.ids(), (std::vector<int> { 231 }));
            EXPECT_EQ(busy(), nullptr);
            EXPECT_NE(findKind<NotEnoughMoneyLayer>(), nullptr);
            // Short of diamonds too: the room is asked to go to the shop, and leaves the table for it.
            tapWidget("btnEnterShop");
            EXPECT_EQ(requests.ids(), (std::vector<int> { 231, 197 }));
            EXPECT_TRUE(ShopLayer::m_bToBuyDiamond);
            runSeconds(1.5);
            EXPECT_EQ(views().getCurrentViewType(), kViewShop);
        }
        views().showViewbyName(kViewResearchLab);
        runSeconds(1.5);
    }
}

// During a game the way to the shop asks first: the leave warning, whose confirm goes to the shop.
TEST_F(RoomPurchases, GoingToTheShopDuringAGameAsksFirst)
{
    enter();
    states({ { kOwnId, 3 }, { 1002, 3 } });
    store().self.diamonds = 0;
    store().self.coins = 0;
    tapWidget("imgProp1");
    tapWidget("btnBuy");
    tapWidget("btnFastBuy");
    tapWidget("btnEnterShop");
    EXPECT_TRUE(requests.ids().empty());
    RoomWarningLayer* warning = findKind<RoomWarningLayer>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getParent(), scene());
    EXPECT_EQ(store().leaveTarget, 2);
    tapWidget("btnqueren");
    EXPECT_EQ(requests.ids(), (std::vector<int> { 197 }));
    EXPECT_EQ(store().leaveTarget, 0);
    EXPECT_TRUE(store().leaveElsewhere);
    runSeconds(1.5);
    EXPECT_EQ(views().getCurrentViewType(), kViewShop);
}

// The coin purchase after a lost game: the room tells the outcome of the pay answer, hides the
// indicator and removes the dialog by its tag.
TEST_F(RoomPurchases, CoinPurchaseOutcome)
{
    enter();
    store().hallInfo.entryFee = 1000;
    store().self.diamonds = 50;
    for (int32_t result : { 1, 0 }) {
        SCOPED_TRACE(result);
        requests.clear();
        room()->addChild(RoomBuyCoinLayer::create(), RoomBuyCoinLayer::kZOrder, RoomBuyCoinLayer::kTag);
        step();
        tapWidget("btnBuy");
        EXPECT_EQ(requests.last(231).read().i32(), 5000);
        EXPECT_EQ(store().pendingPurchaseKind, 0);
        ASSERT_NE(busy(), nullptr);
        answerPay(result);
        EXPECT_EQ(noticeText(), result != 0 ? "roombuysuccess" : "roombuyfailed");
        EXPECT_EQ(busy(), nullptr);
        EXPECT_EQ(room()->getChildByTag(RoomBuyCoinLayer::kTag), nullptr);
        EXPECT_EQ(store().pendingPurchaseKind, -1);
        EXPECT_EQ(requests.ids(), (std::vector<int> { 231 }));
        scene()->removeChildByTag(BaseScene::kNoticeTag);
    }
}

// The settings bubble on "btnConfig": leaving outside a game goes at once, during one through the
// warning beside the bubble, on the table; the bubble stays either way.
TEST_F(RoomPurchases, SettingsBubbleLeavesTheTable)
{
    enter();
    tapWidget("btnConfig");
    RoomSettingLayer* bubble = findKind<RoomSettingLayer>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getParent(), room());
    tapWidget("btnExitRoom");
    EXPECT_EQ(requests.ids(), (std::vector<int> { 197, 147 }));
    EXPECT_EQ(findKind<RoomSettingLayer>(), bubble);

    requests.clear();
    states({ { kOwnId, 3 }, { 1002, 3 } });
    tapWidget("btnExitRoom");
    EXPECT_TRUE(requests.ids().empty());
    RoomWarningLayer* warning = findKind<RoomWarningLayer>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getParent(), bubble->getParent());
    EXPECT_EQ(findKind<RoomSettingLayer>(), bubble);
    tapWidget("btnqueren");
    EXPECT_EQ(requests.ids(), (std::vector<int> { 197, 147 }));
}

// The free-coins offer waiting at entry opens with the offer's numbers, and is then marked shown.
TEST_F(RoomPurchases, FreeCoinsAtEntryShowTheOffer)
{
    store().happyCoinByte = 2;
    store().happyCoins = 500;
    enter();
    RoomHappyCoinLayer* notice = findKind<RoomHappyCoinLayer>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getZOrder(), 1000);
    EXPECT_EQ(store().happyCoinByte, -1);
    EXPECT_EQ(findWidgetAs<engine::LabelWidget>("taContent")->text(), "2 offers left, 500 coins");
}

} // namespace
