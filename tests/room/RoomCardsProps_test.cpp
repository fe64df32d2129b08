#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"
#include "cards/FastBuyCardLayer.h"
#include "common/PictureProbes.h"
#include "data/BuildInfo.h"
#include "data/CardInfo.h"
#include "data/CardType.h"
#include "data/PropInfo.h"
#include "engine/AtlasLabel.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/LoadingBar.h"
#include "net/BuildingMessages.h"
#include "room/PlayerLayer.h"
#include "room/RoomBuyItemLayer.h"
#include "room/RoomHornLayer.h"
#include "room/RoomUsePropLayer.h"
#include "widgets/ImgMessageLayer.h"

namespace {

using roomtest::kOwnId;

// Card kinds in bar order: type 1 (card 101), 11 (1101), 2 (201) and 12 (1201, needs factory level 2,
// so it cannot be made); the factory stands at level 1. Props 14001 (sobering, cuts 30) and 15001
// (horn).
class RoomCardsProps : public roomtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        GameResManager* res = GameResManager::getInstance();
        for (int type : { 1, 11, 2, 12 }) {
            auto* row = new CardType();
            row->setData("0^^" + std::to_string(type) + "^^Type^^type " + std::to_string(type) + " use^^1");
            res->addCardType(RecordRef<CardType>(row));
        }
        res->beginCardTable();
        addCard(101, 1, "card_QKlv1", 1);
        addCard(102, 1, "card_QKlv2", 1, 2);
        addCard(1101, 11, "card_XJlv1", 1);
        addCard(201, 2, "card_TKlv1", 1);
        addCard(1201, 12, "card_FJKlv1", 2);
        res->endCardTable();
        auto* factory = new BuildInfo();
        factory->setData("301^^3^^0^^0^^Factory^^1^^Level^^0^^0^^10^^0");
        res->addBuildInfo(RecordRef<BuildInfo>(factory));
        UserBuildInfoResponse builds;
        PackageUserBuild level1;
        level1.buildType = 3;
        level1.level = 1;
        builds.builds = { level1 };
        res->setBuildInfoResponse(&builds);

        for (const char* row : { "14001^^Cure^^Clears drunkenness^^DJ_xinjiulin01.png^^1^^2^^30^^1",
                                 "15001^^Horn^^Speaks to all^^DJ_laba01.png^^1^^1^^0^^1" }) {
            auto* prop = new PropInfo();
            prop->setData(row);
            store().propInfos.set("propinfo" + std::to_string(prop->getTemplateId()), RecordRef<PropInfo>(prop));
        }
    }

    static void addCard(int id, int type, const std::string& image, int factoryLevel, int level = 1)
    {
        auto* row = new CardInfo();
        row->setData(std::to_string(id) + "^^" + std::to_string(type) + "^^1^^Card^^" + std::to_string(level)
                     + "^^1^^" + std::to_string(level) + "^^1^^" + image + "^^Text^^1^^0^^0^^1^^0^^0^^"
                     + std::to_string(factoryLevel) + "^^1^^10");
        GameResManager::getInstance()->addCardInfo(RecordRef<CardInfo>(row));
    }

    void enter(std::map<int32_t, int32_t> props = {})
    {
        store().propBag = std::move(props);
        enterRoom();
        sitDown({ kOwnId, 1002, 1003 });
        requests.clear();
    }
    // 233: (card type, count, level) entries.
    void bag(const std::vector<std::vector<int32_t>>& entries)
    {
        std::vector<wire::WireEncoder> rows;
        for (const auto& e : entries) {
            rows.push_back(wire::WireEncoder().i32(e[0]).i32(e[1]).i32(e[2]));
        }
        deliver(233, wire::WireEncoder().records32(rows));
    }
    void propUsed(int32_t userId, int32_t propId, int32_t drunk, int32_t maxDrunk)
    {
        deliverPumped(8, wire::WireEncoder().i32(userId).i32(propId).i32(drunk).i32(maxDrunk));
    }

    engine::ImageView* picture(const std::string& name) const { return findWidgetAs<engine::ImageView>(name); }
    // The count a picture's atlas shows, "" without one; how many atlases and X marks it holds.
    static std::string countOn(const engine::Widget* picture, int tag)
    {
        std::string text;
        for (engine::Node* node : picture->nodes()) {
            if (node->getTag() == tag) {
                text += textOf(node);
            }
        }
        return text;
    }
    static size_t marksOn(const engine::Widget* picture) { return picture->nodes().size(); }
};

// Every bag answer rebuilds the bar: counts and level badges on owned kinds, never piled up; a kind
// whose count fell to 0 shows its default picture again and, when it can be made, the buy mark.
TEST_F(RoomCardsProps, CardBarFollowsTheBag)
{
    enter();
    EXPECT_EQ(room()->cardTypes().size(), 4u);
    EXPECT_EQ(picture("imgCard1")->picture(), "card/card_QKlv0_room.png");
    EXPECT_TRUE(shown("imgCardBuy1"));
    EXPECT_FALSE(shown("imgCardBuy4")); // type 12 needs a better factory

    bag({ { 1, 2, 1 }, { 11, 1, 1 } });
    bag({ { 1, 3, 2 }, { 11, 0, 1 } });
    engine::ImageView* first = picture("imgCard1");
    // The kind's picture; the badge tells the level owned.
    EXPECT_EQ(first->picture(), "card/card_QKlv1_room.png");
    EXPECT_EQ(countOn(first, RoomLayer::kCardCountTag + 1), "3");
    EXPECT_EQ(marksOn(first), 3u); // X mark, count, level badge
    std::string level;
    for (engine::Node* node : first->nodes()) {
        if (node->getTag() == RoomLayer::kCardLevelTag + 1 && !node->getChildren().empty()) {
            level = textOf(node->getChildren().front());
        }
    }
    EXPECT_EQ(level, "lv2");
    EXPECT_FALSE(shown("imgCardBuy1"));
    engine::ImageView* second = picture("imgCard2");
    EXPECT_EQ(second->picture(), "card/card_XJlv0_room.png");
    EXPECT_EQ(marksOn(second), 0u);
    EXPECT_TRUE(shown("imgCardBuy2"));
    ASSERT_EQ(room()->cardPositions().size(), 1u);
    EXPECT_EQ(room()->cardPositions().at(1).count, 3);
    EXPECT_EQ(room()->cardPositions().at(1).cardId, 102);
    EXPECT_EQ(room()->cardTips().at(1).description, "type 1 use");
}

// A card used in this game goes: the burst, then the count drops; at 0 the slot looks unowned and the
// kind cannot drop again. The kinds the result spends are marked shown.
TEST_F(RoomCardsProps, SpendingCardsDropsTheirCounts)
{
    enter();
    bag({ { 11, 2, 1 }, { 12, 1, 1 } });
    room()->playUseCardAnimatin(11);
    runSeconds(1.4);
    EXPECT_EQ(countOn(picture("imgCard2"), RoomLayer::kCardCountTag + 2), "2");
    runSeconds(0.2);
    EXPECT_EQ(countOn(picture("imgCard2"), RoomLayer::kCardCountTag + 2), "1");
    EXPECT_EQ(room()->cardPositions().at(11).count, 1);
    EXPECT_TRUE(room()->cardUse(11).effectShown);

    for (int i = 0; i < 2; ++i) {
        room()->playUseCardAnimatin(12);
        runSeconds(1.6);
    }
    EXPECT_EQ(room()->cardPositions().count(12), 0u);
    EXPECT_EQ(picture("imgCard4")->picture(), "card/card_FJKlv0_room.png");
    EXPECT_EQ(marksOn(picture("imgCard4")), 0u);
    EXPECT_FALSE(shown("imgCardBuy4"));
    EXPECT_EQ(room()->cardTips().at(4).count, 0);
    EXPECT_TRUE(room()->cardUse(12).effectShown);
}

// The card-use answer shows each used owned card being spent, except the kinds the result spends,
// and asks the factory for its production.
TEST_F(RoomCardsProps, CardUseAnswerLeavesTheResultKinds)
{
    enter();
    bag({ { 1, 2, 1 }, { 11, 2, 1 } });
    deliver(60, wire::WireEncoder().i32(3).i32(101).i32(1101).i32(201));
    runSeconds(1.6);
    EXPECT_EQ(room()->cardPositions().at(1).count, 1);
    EXPECT_EQ(room()->cardPositions().at(11).count, 2);
    EXPECT_EQ(requests.ids(), (std::vector<int> { 58, 58 }));
}

// A card tap opens the quick purchase for the slot's card over the slot.
TEST_F(RoomCardsProps, CardTapOpensTheQuickPurchase)
{
    enter();
    bag({ { 1, 1, 2 } });
    tapWidget("imgCard1");
    FastBuyCardLayer* dialog = findKind<FastBuyCardLayer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), room());
    EXPECT_EQ(dialog->getZOrder(), RoomLayer::kFastBuyZ);
    EXPECT_EQ(dialog->getCardInfo().getCardId(), 102);
    const engine::Point at = room()->convertToNodeSpace(picture("imgCard1")->worldPosition());
    EXPECT_EQ(dialog->getCardPos(), at);
}

// Props: owned ones show their count; using one drops it, the last one brings the buy mark back; a
// sobering prop used by another player shows only on that player's seat.
TEST_F(RoomCardsProps, PropsUsedAtTheTable)
{
    enter({ { 14001, 2 }, { 15001, 1 } });
    engine::ImageView* sobering = picture("imgProp1");
    EXPECT_EQ(sobering->picture(), "item/DJ_xinjiulin01.png");
    EXPECT_EQ(countOn(sobering, RoomLayer::kPropCountTag + 1), "2");
    EXPECT_FALSE(shown("imgPropBuy1"));
    EXPECT_EQ(room()->itemPositions().at(14001).param, 30);

    PlayerLayer* other = room()->seatOf(1002);
    PlayerLayer* third = room()->seatOf(1003);
    ASSERT_NE(other, nullptr);
    auto drunkBar = [this](PlayerLayer* seat) {
        return static_cast<engine::LoadingBar*>(findByName("lbDrunk", seat))->percent();
    };
    const float thirdBefore = drunkBar(third);
    propUsed(1002, 14001, 20, 80);
    runSeconds(2.1);
    EXPECT_EQ(drunkBar(other), 75);
    EXPECT_EQ(drunkBar(third), thirdBefore);
    propUsed(1002, 14001, 71, 100);
    runSeconds(2.1);
    EXPECT_EQ(drunkBar(other), 29);
    EXPECT_EQ(countOn(sobering, RoomLayer::kPropCountTag + 1), "2");

    propUsed(kOwnId, 14001, 0, 100);
    EXPECT_EQ(countOn(sobering, RoomLayer::kPropCountTag + 1), "1");
    // No maximum: the own seat's bar shows 0.
    propUsed(kOwnId, 14001, 0, 0);
    runSeconds(2.1);
    EXPECT_EQ(drunkBar(room()->seatOf(kOwnId)), 0);
    EXPECT_EQ(sobering->picture(), "item/DJ_xinjiulin02.png");
    EXPECT_EQ(marksOn(sobering), 0u);
    EXPECT_TRUE(shown("imgPropBuy1"));

    // Message 8 for the horn changes the horn's slot.
    propUsed(kOwnId, 15001, 0, 100);
    EXPECT_EQ(picture("imgProp2")->picture(), "item/DJ_laba02.png");
    EXPECT_TRUE(shown("imgPropBuy2"));
    EXPECT_EQ(room()->itemPositions().at(15001).count, 0);
}

// The own horn line accepted (133) spends a horn: down to the buy mark.
TEST_F(RoomCardsProps, HornLineSpendsAHorn)
{
    enter({ { 15001, 2 } });
    for (int32_t sender : { 1002, kOwnId, kOwnId }) {
        deliver(133, wire::WireEncoder().byte(0).i32(1).i32(sender).str("name").str("line"));
    }
    EXPECT_EQ(room()->itemPositions().at(15001).count, 0);
    EXPECT_EQ(picture("imgProp2")->picture(), "item/DJ_laba02.png");
    EXPECT_TRUE(shown("imgPropBuy2"));
}

// A bought prop (224 for the pending shop item) fills its slot with 5; the buy dialog goes.
TEST_F(RoomCardsProps, BoughtPropsFillTheirSlot)
{
    struct Case
    {
        int32_t shopItem;
        int32_t propId;
    };
    const Case cases[] = { { 321, 14001 }, { 341, 15001 }, { 999, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shopItem);
        enter();
        tapWidget(c.propId == 15001 ? "imgProp2" : "imgProp1");
        ASSERT_NE(room()->getChildByTag(RoomLayer::kBuyItemTag), nullptr);
        store().pendingShopItemId = c.shopItem;
        deliver(224, wire::WireEncoder().i32(1).records32({ wire::WireEncoder().i32(c.shopItem).i32(1) }));
        EXPECT_EQ(room()->getChildByTag(RoomLayer::kBuyItemTag), nullptr);
        auto* notice = dynamic_cast<ImgMessageLayer*>(scene()->getChildByTag(2009));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getKind(), kNotifyItemBought);
        for (const auto& [propId, record] : room()->itemPositions()) {
            EXPECT_EQ(record.count, propId == c.propId ? 5 : 0) << propId;
        }
        if (c.propId != 0) {
            const std::string slot = std::to_string(room()->propSlots().at(c.propId));
            EXPECT_EQ(countOn(picture("imgProp" + slot), RoomLayer::kPropCountTag + std::stoi(slot)), "5");
            EXPECT_FALSE(shown("imgPropBuy" + slot));
        }
        views().showViewbyName(kViewResearchLab);
        runSeconds(1.5);
    }
}

// A prop slot: pressed it lights up when there is something to use; released it asks before using the
// sobering prop, which then goes out as 226.
TEST_F(RoomCardsProps, PropSlotAsksBeforeUse)
{
    enter({ { 14001, 1 } });
    engine::Widget* slot = findWidget("imgProp1");
    touchDown(1, widgetCentre(slot));
    EXPECT_TRUE(shown("imgPropBack1"));
    touchUp(1, widgetCentre(slot));
    EXPECT_FALSE(shown("imgPropBack1"));
    RoomUsePropLayer* ask = findKind<RoomUsePropLayer>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->getZOrder(), RoomLayer::kUsePropZ);
    EXPECT_EQ(findWidgetAs<engine::LabelWidget>("taUsePropMsg")->text(), "Clears drunkennessroomuseprop");
    tapWidget("btnqueren");
    EXPECT_EQ(findKind<RoomUsePropLayer>(), nullptr);
    ASSERT_EQ(requests.ids(), (std::vector<int> { 226 }));
    wire::WireDecoder body = requests.last(226).read();
    EXPECT_EQ(body.byte(), 1);
    EXPECT_EQ(body.i32(), 14001);
    EXPECT_EQ(body.i32(), 1);

    touchDown(1, widgetCentre(findWidget("imgProp2")));
    EXPECT_FALSE(shown("imgPropBack2"));
    touchUp(1, widgetCentre(findWidget("imgProp2")));
    EXPECT_NE(room()->getChildByTag(RoomLayer::kBuyItemTag), nullptr);
}

// A horn in the slot opens the horn dialog.
TEST_F(RoomCardsProps, HornSlotOpensTheHornDialog)
{
    enter({ { 15001, 1 } });
    tapWidget("imgProp2");
    RoomHornLayer* horn = findKind<RoomHornLayer>();
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->getParent(), room());
    EXPECT_EQ(horn->getZOrder(), RoomLayer::kHornZ);
}

} // namespace
