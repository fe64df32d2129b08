#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/FastBuyCardLayer.h"
#include "common/DialogTestFixture.h"
#include "data/BuildInfo.h"
#include "data/CardInfo.h"
#include "data/CardType.h"
#include "data/GameResManager.h"
#include "engine/AtlasLabel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Slider.h"
#include "framework/ViewType.h"
#include "lobby/NotEnoughMoneyLayer.h"
#include "net/BuildingMessages.h"
#include "net/PlayerRecords.h"

namespace {

// Catalogue: the factory at levels 1 and 2, the warehouse at levels 1 to 5 holding 1, 2, 6, 10 and 100
// units; card types 1, 2 and 11; cards 101 (type 1), 201 and 202 (type 2, levels 1 and 2, place 3,
// 200 coins and 700 s to make) and 1101 (type 11, needs factory level 2).
class FastBuyCardTest : public DialogTestFixture
{
protected:
    void SetUp() override
    {
        DialogTestFixture::SetUp();
        show(kViewResearchLab);
        layer = engine::Layer::create();
        scene()->addChild(layer);
        store().self.userId = 1001;
        store().self.diamonds = 1000;
        store().coinsPerDiamond = 100;
        store().minutesPerDiamond = 10;
        textsAsKeys({ "cardfastbuytitle", "fastbuycardnotfull", "fastbuycardfull" });
        store().UiTexts.set("carduse", "use: %s");
        store().UiTexts.set("cardeffect", "effect: %s");
        store().UiTexts.set("fastbuyfactorytip", "upgrade %s");
        store().UiTexts.set("fastbuywarehousetip", "%s is full, upgrade %s");
        loadCatalogue();
        buildings(1, 4);
    }
    void TearDown() override
    {
        // The scene goes first, then the store its dialogs read.
        engine::Director::shared().endScenes();
        drainPool();
        GameResManager::destoryInstance();
        drainPool();
        DialogTestFixture::TearDown();
    }

    static GameResManager& res() { return *GameResManager::getInstance(); }

    static void addBuilding(int id, int type, int level, int para1, const std::string& name)
    {
        auto* row = new BuildInfo();
        row->setData(std::to_string(id) + "^^" + std::to_string(type) + "^^0^^0^^" + name + "^^"
                     + std::to_string(level) + "^^Level^^0^^100^^" + std::to_string(para1) + "^^0");
        res().addBuildInfo(RecordRef<BuildInfo>(row));
    }
    static void addCardType(int type, const std::string& description)
    {
        auto* row = new CardType();
        row->setData("0^^" + std::to_string(type) + "^^Type^^" + description + "^^1");
        res().addCardType(RecordRef<CardType>(row));
    }
    static void addCard(int id, int type, int level, int place, int factoryLevel)
    {
        auto* row = new CardInfo();
        row->setData(std::to_string(id) + "^^" + std::to_string(type) + "^^1^^Card^^" + std::to_string(level)
                     + "^^1^^1^^" + std::to_string(place) + "^^card_X^^Text^^" + std::to_string(5 + level)
                     + "^^0^^0^^1^^0^^0^^" + std::to_string(factoryLevel) + "^^1^^10");
        res().addCardInfo(RecordRef<CardInfo>(row));
    }
    static void loadCatalogue()
    {
        addBuilding(301, 3, 1, 10, "Factory");
        addBuilding(302, 3, 2, 20, "Factory");
        const int capacities[] = { 1, 2, 6, 10, 100 };
        for (int level = 1; level <= 5; ++level) {
            addBuilding(400 + level, 4, level, capacities[level - 1], "Warehouse");
        }
        addCardType(1, "does one");
        addCardType(2, "does two");
        res().beginCardTable();
        addCard(101, 1, 1, 1, 1);
        addCard(201, 2, 1, 3, 1);
        addCard(202, 2, 2, 3, 1);
        addCard(1101, 11, 1, 1, 2);
        res().endCardTable();
        for (int id : { 201, 202 }) {
            res().getCardInfoByCardId(id)->setFactoryCoin(200);
            res().getCardInfoByCardId(id)->setFactoryTime(700);
        }
    }
    static void buildings(int factoryLevel, int warehouseLevel)
    {
        UserBuildInfoResponse answer;
        PackageUserBuild factory;
        factory.buildType = 3;
        factory.level = factoryLevel;
        PackageUserBuild warehouse;
        warehouse.buildType = 4;
        warehouse.level = warehouseLevel;
        answer.builds = { factory, warehouse };
        res().setBuildInfoResponse(&answer);
    }
    // The card bag: (card type, count, level) entries.
    static void bag(const std::vector<PackageUserCardItem>& items) { res().setMyCardList(items); }

    FastBuyCardLayer* openFor(int cardId)
    {
        return open(FastBuyCardLayer::create(*res().getCardInfoByCardId(cardId), engine::Point(200, 80)), layer, 10000);
    }
    static std::string bubbleCount(const FastBuyCardLayer* dialog)
    {
        auto* label = dynamic_cast<engine::Label*>(dialog->getCountBubble()->getChildByTag(FastBuyCardLayer::kCountLabelTag));
        return label != nullptr ? label->getString() : "<missing>";
    }
    // Taps the buy item (or the confirm item) through the touch dispatcher.
    void tapConfirm(const FastBuyCardLayer* dialog) { tapNode(dialog->getConfirmItem()); }

    engine::Layer* layer = nullptr;
};

// The free units set the count and the slider; the slider's value then sets the count: 1 to F, and
// with a single free unit 0 below the middle. A card of place 3 counts as one unit.
TEST_F(FastBuyCardTest, FreeUnitsSetTheCountAndTheSlider)
{
    struct Case
    {
        int warehouseLevel;
        std::vector<PackageUserCardItem> stored;
        int free;
        int count;
        float value;
        int at0, at49, at50, at100;
    };
    const Case cases[] = {
        { 1, {}, 1, 1, 50, 0, 0, 1, 1 },
        { 2, {}, 2, 1, 50, 1, 1, 2, 2 },
        { 4, {}, 10, 5, 4 * 100.0f / 9, 1, 5, 6, 10 },
        // Two stored cards of place 3 take 6 of the 10 units: 4 are free, each card one unit.
        { 4, { { 2, 2, 1 } }, 4, 2, 100.0f / 3, 1, 2, 3, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        buildings(1, c.warehouseLevel);
        bag(c.stored);
        FastBuyCardLayer* dialog = openFor(c.stored.empty() ? 101 : 201);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->calculateCanBuyNum(), c.free);
        EXPECT_EQ(dialog->getCount(), c.count);
        ASSERT_NE(dialog->getSlider(), nullptr);
        EXPECT_FLOAT_EQ(dialog->getSlider()->value(), c.value);
        EXPECT_EQ(bubbleCount(dialog), std::to_string(c.count));
        EXPECT_EQ(dialog->getSlider()->touchPriority(), FastBuyCardLayer::kMenuPriority);
        EXPECT_EQ(findWidget("imgSlider"), nullptr);
        EXPECT_EQ(findWidget("btnConfig"), nullptr);

        const std::pair<float, int> moves[] = { { 0, c.at0 }, { 49, c.at49 }, { 50, c.at50 }, { 100, c.at100 } };
        for (const auto& [value, count] : moves) {
            dialog->getSlider()->setValue(value);
            EXPECT_EQ(dialog->getCount(), count) << "at " << value;
            EXPECT_EQ(bubbleCount(dialog), std::to_string(count));
        }
        // The bubble follows the thumb.
        const engine::Slider* slider = dialog->getSlider();
        EXPECT_FLOAT_EQ(dialog->getCountBubble()->getPosition().x,
                        slider->getPosition().x + 0.5f * slider->getContentSize().width);
        dialog->removeFromParent(true);
        step();
    }
}

// count x coins / coins per diamond + count x seconds / (minutes per diamond x 60), up to a whole
// diamond: 3 cards of 200 coins and 700 s at 100 and 10 cost 6 + 3.5, so 10. Too few diamonds go to
// the not-enough-diamonds dialog; without rates no price and nothing sent.
TEST_F(FastBuyCardTest, PriceAndPurchase)
{
    struct Case
    {
        int coinsPerDiamond, minutesPerDiamond, diamonds;
        std::string price;
        bool red;
        std::string buys; // "61 <type> <count>", "no diamonds" or ""
    };
    const Case cases[] = {
        { 100, 10, 10, "10", false, "61 2 3" },
        { 100, 10, 9, "10", true, "no diamonds" },
        { -1, 10, 50, "", false, "" },
        { 0, 10, 50, "", false, "" },
        { 100, 0, 50, "", false, "" },
        { 100, -1, 50, "", false, "" },
    };
    buildings(1, 3); // 6 free units: the count starts at 3
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coinsPerDiamond) + " " + std::to_string(c.minutesPerDiamond) + " "
                     + std::to_string(c.diamonds));
        requests.clear();
        store().coinsPerDiamond = c.coinsPerDiamond;
        store().minutesPerDiamond = c.minutesPerDiamond;
        store().self.diamonds = c.diamonds;
        NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop = false;
        FastBuyCardLayer* dialog = openFor(201);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getCount(), 3);
        EXPECT_EQ(dialog->getPriceLabel()->getString(), c.price);
        EXPECT_EQ(dialog->getPriceLabel()->getColor() == engine::Color3B(255, 0, 0), c.red);
        tapConfirm(dialog);
        std::string buys;
        if (!requests.sent().empty()) {
            wire::WireDecoder body = requests.last().read();
            const int type = body.i32();
            const int count = body.i32();
            buys = std::to_string(requests.last().id) + " " + std::to_string(type) + " " + std::to_string(count);
            ASSERT_NE(busy(), nullptr);
            EXPECT_TRUE(busy()->isBlockTouches());
            EXPECT_NE(findKind<FastBuyCardLayer>(), nullptr);
        } else if (NotEnoughMoneyLayer* none = findKind<NotEnoughMoneyLayer>()) {
            buys = "no diamonds";
            EXPECT_TRUE(NotEnoughMoneyLayer::m_bIsFastBuyToEnterShop);
            EXPECT_EQ(none->getParent(), layer);
            EXPECT_EQ(findKind<FastBuyCardLayer>(), nullptr);
        }
        EXPECT_EQ(buys, c.buys);
        layer->removeAllChildren();
        ViewManager::GetInstance()->loadEnd();
        step();
    }

    // A count of 0 (one free unit, the slider below the middle) sends nothing.
    buildings(1, 1);
    requests.clear();
    FastBuyCardLayer* dialog = openFor(101);
    dialog->getSlider()->setValue(10);
    EXPECT_EQ(dialog->getCount(), 0);
    tapConfirm(dialog);
    EXPECT_TRUE(requests.sent().empty());
    EXPECT_EQ(findKind<NotEnoughMoneyLayer>(), nullptr);
}

// A card the factory cannot make yet, or one the warehouse has no room for, gets a red tip and a
// confirm item that leads there; the produce button leads to the factory's produce tab.
TEST_F(FastBuyCardTest, LockedCardOrFullWarehouseLeadThere)
{
    struct Case
    {
        int cardId;
        int warehouseLevel;
        std::string tip;
        std::string posted;
    };
    const Case cases[] = {
        { 1101, 4, "upgrade Factory", "GOTO_CARD_FACTORY" },
        { 201, 2, "Warehouse is full, upgrade Warehouse", "GOTO_CARD_WAREHOUSE" },
        { 201, 4, "", "GOTO_CARD_FACTORY_PRODUCE" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.posted);
        buildings(1, c.warehouseLevel);
        FastBuyCardLayer* dialog = openFor(c.cardId);
        ASSERT_NE(dialog, nullptr);
        const size_t before = posts().size();
        const int clicks = clickCount();
        if (c.tip.empty()) {
            EXPECT_EQ(dialog->getTip(), nullptr);
            tapWidget("btnToProduce");
        } else {
            auto* tip = dynamic_cast<engine::Label*>(dialog->getTip());
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->getString(), c.tip);
            EXPECT_EQ(tip->getColor(), engine::Color3B(255, 0, 0));
            EXPECT_EQ(dialog->getSlider(), nullptr);
            EXPECT_EQ(findWidget("btnToProduce"), nullptr);
            EXPECT_EQ(findWidget("imgSlider"), nullptr);
            EXPECT_EQ(dialog->getConfirmItem()->getTag(), FastBuyCardLayer::kMenuTag);
            tapConfirm(dialog);
        }
        std::vector<std::string> posted;
        for (size_t i = before; i < posts().size(); ++i) {
            posted.push_back(posts()[i].name);
        }
        EXPECT_EQ(posted, std::vector<std::string> { c.posted });
        EXPECT_EQ(findKind<FastBuyCardLayer>(), nullptr);
        EXPECT_EQ(clickCount(), clicks);
        EXPECT_TRUE(requests.sent().empty());
        step();
    }
}

// The texts: the card type's use, the effect with its value and whether a higher level exists (not for
// card type 1); the owned card of the type stands in for the tapped one.
TEST_F(FastBuyCardTest, TextsOfTheCardAndTheOwnedLevel)
{
    FastBuyCardLayer* dialog = openFor(201);
    EXPECT_EQ(labelText("lbTitle"), "cardfastbuytitle");
    EXPECT_EQ(labelText("lbCardUse"), "use: does two");
    EXPECT_EQ(labelText("lbCardEffect"), "effect: 6  fastbuycardnotfull");
    EXPECT_TRUE(findWidget("lbCardEffect")->isVisible());
    EXPECT_FLOAT_EQ(findWidgetAs<engine::LabelWidget>("lbCardUse")->fontSize(), 22);
    dialog->removeFromParent(true);
    step();

    bag({ { 2, 1, 2 } });
    dialog = openFor(201);
    EXPECT_EQ(dialog->getCardInfo().getCardId(), 202);
    EXPECT_EQ(labelText("lbCardEffect"), "effect: 7  fastbuycardfull");
    dialog->removeFromParent(true);
    step();

    openFor(101);
    EXPECT_FALSE(findWidget("lbCardEffect")->isVisible());
    layer->removeAllChildren();
    step();

    // A card type without a record has an empty use.
    buildings(2, 4);
    openFor(1101);
    EXPECT_EQ(labelText("lbCardUse"), "use: ");
}

// Whatever the purchase answer says, the dialog asks for the card bag and closes; a touch outside its
// background closes it too.
TEST_F(FastBuyCardTest, AnyAnswerAsksForTheBagAndCloses)
{
    for (int32_t result : { 0, 1 }) {
        SCOPED_TRACE(result);
        requests.clear();
        FastBuyCardLayer* dialog = openFor(201);
        tapConfirm(dialog);
        ASSERT_EQ(requests.ids(), (std::vector<int> { 61 }));
        deliver(61, wire::WireEncoder().i32(result).i32(0).i32(0).str(""));
        EXPECT_EQ(requests.ids(), (std::vector<int> { 61, 233 }));
        EXPECT_EQ(findKind<FastBuyCardLayer>(), nullptr);
        EXPECT_EQ(busy(), nullptr);
        step();
    }
    openFor(201);
    tap(engine::Point(10, 10));
    EXPECT_EQ(findKind<FastBuyCardLayer>(), nullptr);
    EXPECT_EQ(clickCount(), 1);
}

} // namespace
