#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DialogTestFixture.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "framework/ViewType.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "lobby/ShopBuyFastLayer.h"
#include "lobby/ShopLayer.h"
#include "lobby/ShopScene.h"
#include "net/ShopMessages.h"

namespace {

class MoneyDialogsTest : public DialogTestFixture
{
protected:
    void SetUp() override
    {
        DialogTestFixture::SetUp();
        store().UiTexts.set("shopcoinnotenough", "short %d coins, %d diamonds");
        store().self.coins = 150;
        store().self.diamonds = 50;
        store().coinsPerDiamond = 100;
    }

    ShopBuyFastLayer* openCoinsShort(ShopType kind, double price, int cost)
    {
        return open(ShopBuyFastLayer::create(kind, price, cost));
    }
    void answerPay(int32_t result) { deliver(231, wire::WireEncoder().i32(result)); }
};

// The caller's numbers are what the dialog names and pays: 850 coins short at 100 coins a diamond
// cost 9 diamonds and ask the server for 900 coins; exactly enough diamonds pay, one fewer leads to
// the not-enough-diamonds dialog without a request; no exchange rate shows no price and sends nothing.
TEST_F(MoneyDialogsTest, CoinsShortDialogNamesTheShortfallAndPaysTheCost)
{
    struct Case
    {
        int rate;
        int diamonds;
        int cost;
        std::string title, price;
        bool red;
        // What the buy button does: "231 <coins>", "no diamonds" or "notice 1".
        std::string buys;
    };
    const Case cases[] = {
        { 100, 50, 9, "short 850 coins, 9 diamonds", "9", false, "231 900" },
        { 100, 9, 9, "short 850 coins, 9 diamonds", "9", false, "231 900" },
        { 100, 8, 9, "short 850 coins, 9 diamonds", "9", true, "no diamonds" },
        { 300, 3, 3, "short 850 coins, 3 diamonds", "3", false, "231 900" },
        { 0, 50, 0, "", "", false, "notice 1" },
        { -1, 50, 0, "", "", false, "notice 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.diamonds));
        show(kViewResearchLab);
        show(kViewCardFactory);
        requests.clear();
        store().coinsPerDiamond = c.rate;
        store().self.diamonds = c.diamonds;
        ShopBuyFastLayer* dialog = openCoinsShort(ShopTypeCard, 1000, c.cost);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(labelText("lbTitle"), c.title);
        EXPECT_EQ(atlasText("lbPrice"), c.price);
        EXPECT_EQ(redAtlas("lbPrice"), c.red);
        EXPECT_EQ(labelText("lbShopFastName"), "staticshopfast");

        tapWidget("btnFastBuy");
        std::string did;
        if (!requests.sent().empty()) {
            did = std::to_string(requests.last().id) + " " + std::to_string(requests.last().read().i32());
            ASSERT_NE(busy(), nullptr);
            EXPECT_TRUE(busy()->isBlockTouches());
        } else if (findKind<NotEnoughMoneyLayer>() != nullptr) {
            did = "no diamonds";
            EXPECT_EQ(findKind<ShopBuyFastLayer>(), nullptr);
        } else if (pictureNotice() >= 0) {
            did = "notice " + std::to_string(pictureNotice());
            EXPECT_NE(findKind<ShopBuyFastLayer>(), nullptr);
        }
        EXPECT_EQ(did, c.buys);
        EXPECT_EQ(requests.sent().size(), c.buys.rfind("231", 0) == 0 ? 1u : 0u);
    }
}

// Result 0 only opens the not-enough-diamonds dialog; any other result buys the goods item (kind 0),
// runs the continuation (kind 1) or leaves the prop to the room (kind 3). The dialog always closes.
TEST_F(MoneyDialogsTest, PayAnswerOutcomesExcludeEachOther)
{
    PackageShopItem goods;
    goods.offerId = 77;
    goods.priceKind = 3;
    goods.price = 1000.9;
    struct Case
    {
        ShopType kind;
        int32_t result;
        std::string outcome;
    };
    const Case cases[] = {
        { ShopTypeGoods, 0, "no diamonds" }, { ShopTypeGoods, 1, "224 77 1" },
        { ShopTypeCard, 0, "no diamonds" },  { ShopTypeCard, 1, "continued" },
        { ShopTypeProp, 0, "no diamonds" },  { ShopTypeProp, 1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " result " + std::to_string(c.result));
        show(kViewResearchLab);
        show(c.kind == ShopTypeGoods ? kViewShop : kViewCardFactory);
        store().currentShopOffers = { goods };
        requests.clear();
        int continued = 0;
        ShopBuyFastLayer* dialog = c.kind == ShopTypeGoods ? open(ShopBuyFastLayer::create(0, 9))
                                                           : openCoinsShort(c.kind, 1000, 9);
        ASSERT_NE(dialog, nullptr);
        if (c.kind == ShopTypeGoods) {
            // Whole coins of the goods price.
            EXPECT_EQ(labelText("lbTitle"), "short 850 coins, 9 diamonds");
        }
        if (c.kind == ShopTypeCard) {
            dialog->setSelector(scene(), [&continued] { ++continued; });
        }
        tapWidget("btnFastBuy");
        ASSERT_EQ(requests.ids(), (std::vector<int> { 231 }));
        requests.clear();
        answerPay(c.result);
        std::string outcome;
        if (findKind<NotEnoughMoneyLayer>() != nullptr) {
            outcome = "no diamonds";
        }
        if (!requests.sent().empty()) {
            wire::WireDecoder body = requests.last().read();
            const int flag = body.byte();
            const int lines = body.i32();
            const int item = body.i32();
            const int count = body.i32();
            outcome += std::to_string(requests.last().id) + " " + std::to_string(item) + " " + std::to_string(count);
            EXPECT_EQ(flag, 0);
            EXPECT_EQ(lines, 1);
        }
        if (continued > 0) {
            outcome += "continued";
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(continued, c.kind == ShopTypeCard && c.result != 0 ? 1 : 0);
        EXPECT_EQ(findKind<ShopBuyFastLayer>(), nullptr);
        EXPECT_EQ(busy(), nullptr);
    }
}

// The continuation's target is kept alive by the dialog, and the continuation runs only while the
// target is in the running scene.
TEST_F(MoneyDialogsTest, ContinuationRunsOnlyWhileItsTargetIsShown)
{
    show(kViewCardFactory);
    for (bool removed : { false, true }) {
        SCOPED_TRACE(removed);
        int continued = 0;
        engine::Layer* window = engine::Layer::create();
        scene()->addChild(window);
        ShopBuyFastLayer* dialog = open(ShopBuyFastLayer::create(ShopTypeCard, 1000, 9), window);
        ASSERT_NE(dialog, nullptr);
        dialog->setSelector(window, [&continued] { ++continued; });
        tapWidget("btnFastBuy");
        // The dialog moves to the scene and its window goes away before the coins arrive.
        if (removed) {
            dialog->retain();
            dialog->removeFromParent(false);
            window->removeFromParent(true);
            scene()->addChild(dialog);
            dialog->release();
            // Its own wait went with it; buy again so an answer is awaited.
            tapWidget("btnFastBuy");
        }
        runFrames(2);
        answerPay(1);
        EXPECT_EQ(continued, removed ? 0 : 1);
        if (!removed) {
            window->removeFromParent(true);
        }
    }
}

// Without an answer the busy indicator goes after 10 s and the dialog can be used again; an answer to
// somebody else's purchase while the dialog waits for nothing changes nothing.
TEST_F(MoneyDialogsTest, WithoutAnAnswerTheDialogStaysUsable)
{
    show(kViewCardFactory);
    int continued = 0;
    ShopBuyFastLayer* dialog = openCoinsShort(ShopTypeCard, 1000, 9);
    ASSERT_NE(dialog, nullptr);
    dialog->setSelector(scene(), [&continued] { ++continued; });
    answerPay(1);
    EXPECT_EQ(continued, 0);
    EXPECT_NE(findKind<ShopBuyFastLayer>(), nullptr);

    tapWidget("btnFastBuy");
    ASSERT_NE(busy(), nullptr);
    runSeconds(9.9);
    EXPECT_NE(busy(), nullptr);
    runSeconds(0.2);
    EXPECT_EQ(busy(), nullptr);
    tapWidget("btnFastBuy");
    EXPECT_EQ(requests.ids(), (std::vector<int> { 231, 231 }));
    answerPay(1);
    EXPECT_EQ(continued, 1);
}

// The way to the shop goes by where the player is; the quick-purchase flag never changes it and is
// cleared by it.
TEST_F(MoneyDialogsTest, GoToShopGoesByTheCurrentView)
{
    struct Case
    {
        std::vector<int> views; // shown in this order
        std::string outcome;
    };
    const Case cases[] = {
        { { kViewHall }, "GOTO_SHOP_BUY_DIAMOND" },
        { { kViewRoom }, "GOTO_SHOP_BUY_DIAMOND" },
        { { kViewShop }, "ENTER_SHOP" },
        { { kViewShopDiamonds, kViewShop }, "ENTER_SHOP" },
        { { kViewCardFactory }, "view 1008, diamond page" },
        { { kViewSocial }, "view 1008, diamond page" },
    };
    for (const Case& c : cases) {
        for (bool flag : { false, true }) {
            SCOPED_TRACE(std::to_string(c.views.back()) + (flag ? " flag" : ""));
            for (int view : c.views) {
                show(view);
            }
            ShopLayer::m_bToBuyDiamond = false;
            NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = flag;
            open(NotEnoughMoneyLayer::create());
            EXPECT_EQ(labelText("lbEnterShop"), "staticentershop");
            const size_t before = posts().size();
            const int clicks = clickCount();
            tapWidget("btnEnterShop");
            std::string outcome;
            for (size_t i = before; i < posts().size(); ++i) {
                if (posts()[i].name == "GOTO_SHOP_BUY_DIAMOND" || posts()[i].name == "ENTER_SHOP") {
                    outcome += posts()[i].name;
                }
            }
            // Where the hall or the room takes the player after the post is theirs to say.
            const bool posted = !outcome.empty();
            EXPECT_EQ(findKind<NotEnoughMoneyLayer>() == nullptr, posted);
            step();
            if (!posted && views().getCurrentViewType() == kViewShop) {
                outcome += "view 1008";
                outcome += ShopLayer::m_bToBuyDiamond ? ", diamond page" : "";
            } else if (outcome == "ENTER_SHOP") {
                EXPECT_FALSE(ShopLayer::m_bToBuyDiamond);
            }
            EXPECT_EQ(outcome, c.outcome);
            EXPECT_FALSE(NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop);
            // Only a change of screen or of the shop's page clicks.
            EXPECT_EQ(clickCount() - clicks, c.outcome == "GOTO_SHOP_BUY_DIAMOND" ? 0 : 1);
            show(kViewResearchLab);
        }
    }
}

// A dialog that came up with the quick-purchase flag clears it when it is closed; one that came up
// without it leaves a later setting alone.
TEST_F(MoneyDialogsTest, QuickPurchaseFlagGoesWithTheDialogThatCameUpWithIt)
{
    show(kViewHall);
    NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = true;
    open(NotEnoughMoneyLayer::create());
    tapWidget("btnClose");
    EXPECT_FALSE(NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop);

    open(NotEnoughMoneyLayer::create());
    NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = true;
    tapWidget("btnClose");
    EXPECT_TRUE(NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop);
}

// "A shop exists" counts the shop scenes alive.
TEST_F(MoneyDialogsTest, ShopScenesAreCounted)
{
    const int before = ShopScene::m_bIsInShop;
    show(kViewShopDiamonds);
    EXPECT_EQ(ShopScene::m_bIsInShop, before + 1);
    views().showViewbyName(kViewShop, 1);
    runFrames(2);
    EXPECT_EQ(ShopScene::m_bIsInShop, before + 2);
    runSeconds(1.5);
    drainPool();
    EXPECT_EQ(ShopScene::m_bIsInShop, before + 1);
    show(kViewResearchLab);
    drainPool();
    EXPECT_EQ(ShopScene::m_bIsInShop, before);
}

} // namespace
