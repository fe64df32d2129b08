#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "engine/NotificationCenter.h"
#include "engine/WidgetFinder.h"
#include "room/PlayerLayer.h"

namespace {

using roomtest::kOwnId;

// The seats as the table drives them: seating, the state list, the game start and coin pushes.
class RoomSeats : public roomtest::RoomFixture
{
protected:
    static engine::Widget* widgetOf(PlayerLayer* seat, const std::string& name)
    {
        return engine::WidgetFinder::find(seat, name);
    }
    static std::string coinsOf(PlayerLayer* seat)
    {
        return static_cast<engine::AtlasLabelWidget*>(widgetOf(seat, "lblCoin"))->stringValue();
    }
};

TEST_F(RoomSeats, SeatsFollowTheTable)
{
    store().self.coins = 3000;
    enterRoom();
    roomtest::Player other;
    other.userId = 2002;
    other.nickname = "老王";
    other.coins = 5000;
    addPlayer(other);
    addPlayers({ kOwnId });
    places({ { 0, 2002 }, { 2, kOwnId } });

    PlayerLayer* own = room()->seatOf(kOwnId);
    PlayerLayer* theirs = room()->seatOf(2002);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, theirs);
    EXPECT_EQ(3, own->getRoomPos());
    EXPECT_EQ(1, theirs->getRoomPos());
    EXPECT_EQ("老王", static_cast<engine::LabelWidget*>(widgetOf(theirs, "lblUserName"))->text());
    EXPECT_EQ("3000", coinsOf(own)) << "the own coins of the store";
    EXPECT_EQ("5000", coinsOf(theirs));

    // Another player readies: the ready mark, and the table state of the store.
    states({ { 2002, 2 } });
    EXPECT_TRUE(widgetOf(theirs, "imgReady")->isVisible());
    EXPECT_FALSE(widgetOf(own, "imgReady")->isVisible());
    EXPECT_EQ(2, store().tableState);

    // The start takes the stake off every seat; the own seat shows its first five dice.
    gameStart(100, { { kOwnId, 2900, { 1, 2, 3, 4, 5, 6, 6 } }, { 2002, 4900, {} } });
    EXPECT_EQ("2900", coinsOf(own));
    EXPECT_EQ("4900", coinsOf(theirs));
    EXPECT_EQ(5u, own->getDiceLayer()->childWidgets().size());
    EXPECT_TRUE(theirs->getDiceLayer()->childWidgets().empty());

    // A coin push adds to the label and keeps the new coins in the record.
    deliver(206, wire::WireEncoder().i32(2002).i32(250).i32(5150));
    EXPECT_EQ("5150", coinsOf(theirs));
    EXPECT_EQ(5150, theirs->getPlayerInfo().coins);
}

} // namespace
