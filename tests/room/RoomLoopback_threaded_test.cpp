// Whole games at the sample table over loopback: the real start-up to the home page, the way into a
// stage's room, the table played by taps against the local game server's scripted players, and the
// way back to the stage hall.

#include "TableProbes.h"
#include "framework/StartupFixture.h"

#include "common/PictureProbes.h"
#include "engine/LabelWidget.h"
#include "engine/Widget.h"
#include "engine/WidgetGroup.h"
#include "framework/FuncHelper.h"
#include "room/PlayerLayer.h"
#include "room/RoomLayer.h"
#include "room/RoomScene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = TestGameServer::Bytes;

constexpr int32_t kOwnId = SampleGameServer::kFirstUserId;
constexpr int kTutorialsDone = 123;

class RoomLoopback : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // A player who has been through both tutorials: the hall and the stage dialog lead to a table.
        FuncHelper::setGuideIndex(5, kTutorialsDone);
    }

    // The start-up to the home page, then the stage hall.
    void reachHall()
    {
        launch();
        ASSERT_TRUE(runUntil([this] { return viewShown(1002); })) << "stopped at view " << view();
        closeWebView();
        tapWidget("btnHall");
        ASSERT_TRUE(runUntil([this] { return viewShown(1004); })) << "stopped at view " << view();
    }
    // The first home page of a session opens the web view; the player closes it.
    void closeWebView()
    {
        PlatformManager* platform = PlatformManager::GetInstance();
        if (runUntil([platform] { return platform->isWebViewShown(); }, 1)) {
            platform->onRemoveWebView();
        }
    }
    // The first stage's dialog and its fight button: the room of the stage, once its fade has ended.
    void enterTable()
    {
        tapWidget("btnGq1");
        ASSERT_TRUE(untilShown("btnChanllenge", 5));
        tapWidget("btnChanllenge");
        ASSERT_TRUE(runUntil([this] { return viewShown(1005); })) << "stopped at view " << view();
    }

    static RoomLayer* room()
    {
        auto* scene = dynamic_cast<RoomScene*>(ViewManager::GetInstance()->getCurrentView());
        return scene != nullptr ? scene->getContentLayer() : nullptr;
    }
    bool untilShown(const std::string& name, double seconds = 30)
    {
        return runUntil([&] { return shown(name); }, seconds);
    }
    bool untilHidden(const std::string& name, double seconds = 30)
    {
        return runUntil([&] { return !shown(name); }, seconds);
    }

    // The table's requests as the server received them: (id, body).
    std::vector<std::pair<int, Bytes>> tableRequests() const
    {
        static const std::set<int> table = { 192, 193, 197, 210, 211, 212 };
        std::vector<std::pair<int, Bytes>> out;
        for (const SampleGameServer::Frame& frame : game.frames()) {
            if (table.count(frame.id) != 0) {
                out.emplace_back(frame.id, frame.body);
            }
        }
        return out;
    }

    // The own coins as the own seat shows them (-1 without a seat) and as the store holds them.
    void expectOwnCoins(int32_t expected, const char* when) const
    {
        PlayerLayer* seat = room() != nullptr ? room()->seatOf(kOwnId) : nullptr;
        EXPECT_EQ(seat != nullptr ? seat->shownCoins() : -1, expected) << "the own seat's label " << when;
        EXPECT_EQ(DataManager::GetInstance()->self.coins, expected) << "the store's own coins " << when;
    }

    std::string countText() const { return roomtest::countText(room()); }
    size_t tagged(int tag) const { return roomtest::tagged(room(), tag); }
    bool levelUpShown() const { return roomtest::levelUpShown(room()); }

    // Waits for the server to hold an answer of this id at the head of its queue, releasing the ones
    // before it; false when it never comes.
    bool releaseUntil(int id)
    {
        for (int released = 0; released < 20; ++released) {
            if (!waitInRealTime([this] { return game.heldAnswers() > 0; })) {
                return false;
            }
            if (game.nextHeldId() == id) {
                return true;
            }
            game.releaseAnswer();
        }
        return false;
    }
};

TEST_F(RoomLoopback, AWholeGameByTapsWinsTheOpenAndLeavesForTheStageHall)
{
    game.setGameOverPause(std::chrono::milliseconds(0));
    reachHall();
    enterTable();

    // Own seat 2 at the bottom (position 3), A (seat 0) at the top (1), B (seat 3) at the left (0).
    ASSERT_TRUE(runUntil([] { return room() != nullptr && room()->seatCount() == 3; }, 5));
    EXPECT_EQ(room()->seatPositions(),
        (std::map<int32_t, int> { { SampleTable::kBotA, 1 }, { SampleTable::kBotB, 0 }, { kOwnId, 3 } }));

    ASSERT_TRUE(untilShown("btnReady"));
    tapWidget("btnReady");

    // The start: the stake is off the seat and the store's own coins are what 208 says.
    ASSERT_TRUE(untilShown("btnCall"));
    EXPECT_EQ(room()->startPlayerCount(), 3);
    expectOwnCoins(SampleTable::kStartCoins - SampleTable::kWager, "after the start");

    // First bid: count button 1 (three dice, the minimum) dragged to face 3, which forces zhai.
    dragWidget("btnDiceNum1", engine::Point(160, 0));
    EXPECT_TRUE(room()->isZhaiSelected());
    tapWidget("btnCall");

    // B and A raise by one each; the turn comes back and the player raises again.
    ASSERT_TRUE(untilHidden("btnAddOne"));
    ASSERT_TRUE(untilShown("btnAddOne"));
    EXPECT_EQ(room()->lastBid().count, 5);
    tapWidget("btnAddOne");
    ASSERT_TRUE(untilHidden("btnAddOne"));
    ASSERT_TRUE(untilShown("btnAddOne"));
    EXPECT_EQ(room()->lastBid().count, 8);

    // The open: eight threes bid, four on the table (zhai: ones do not count). The answers wait in
    // the server so that the game over can come during the coin flight.
    game.setHoldAnswers(true);
    tapWidget("btnOpen");
    ASSERT_TRUE(game.waitForId(211, 1, 10000));
    ASSERT_TRUE(releaseUntil(213)) << "held: " << game.heldAnswers();

    int highestCount = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            highestCount = std::max(highestCount, std::atoi(countText().c_str()));
            return tagged(RoomLayer::kCoinTag) > 0;
        },
        15))
        << "no coin flight";
    EXPECT_EQ(highestCount, 4);
    EXPECT_EQ(room()->result().ownOutcome, 1);
    EXPECT_FALSE(room()->result().coinsShown);
    // 206 and the money push came right after the result: seat and store hold the coins won.
    const int32_t won = SampleTable::kStartCoins - SampleTable::kWager + SampleTable::kResultCoins;
    expectOwnCoins(won, "after the result");
    EXPECT_EQ(room()->seatOf(kOwnId)->getPlayerInfo().coins, won);

    // The game over during the flight: the own coin change once, the charm and the level-up at once.
    std::multiset<std::string> seen;
    std::multiset<std::string> before;
    bool levelUp = false;
    const auto watch = [&] {
        const std::multiset<std::string> now = roomtest::markers(room());
        for (const std::string& marker : now) {
            if (now.count(marker) > before.count(marker)) {
                seen.insert(marker);
            }
        }
        before = now;
        levelUp = levelUp || levelUpShown();
    };
    while (game.heldAnswers() > 0) {
        game.releaseAnswer();
    }
    game.setHoldAnswers(false);
    ASSERT_TRUE(runUntil([&] { watch(); return shown("btnReady"); }, 5)) << "no ready prompt after the game over";
    runUntil([&] { watch(); return false; }, 4);
    EXPECT_EQ(seen.count("plus 200"), 1u) << ::testing::PrintToString(seen);
    EXPECT_TRUE(levelUp);
    EXPECT_EQ(atlasText("lblCharmValue"), "4");
    EXPECT_EQ(DataManager::GetInstance()->self.charm, 4);
    expectOwnCoins(won, "after the game over");

    // Out through the settings bubble: the server's answer to 197 opens the stage hall again.
    tapWidget("btnConfig");
    ASSERT_TRUE(untilShown("btnExitRoom", 2));
    tapWidget("btnExitRoom");
    ASSERT_TRUE(runUntil([this] { return viewShown(1004); }, 10)) << "stopped at view " << view();
    EXPECT_TRUE(untilShown("btnChanllenge", 5)) << "the stage dialog is not open again";

    const std::vector<std::pair<int, Bytes>> expected = {
        { 193, { 5 } },
        { 192, { 2 } },
        { 210, { 3, 3, 1 } },
        { 210, { 6, 3, 1 } },
        { 211, { 0 } },
        { 197, {} },
    };
    EXPECT_EQ(tableRequests(), expected);
}

TEST_F(RoomLoopback, AloneAtTheTableTheThirtyFirstSecondLeavesForTheStageHall)
{
    game.setTableBots(0);
    reachHall();
    enterTable();
    ASSERT_TRUE(runUntil([] { return room() != nullptr && room()->seatCount() == 1; }, 5));
    ASSERT_TRUE(untilShown("lblNum", 2));

    ASSERT_TRUE(runUntil([] { return room()->waitingSeconds() == 30; }, 31));
    auto* number = findWidgetAs<engine::LabelWidget>("lblNum");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "30");
    runSeconds(0.5);
    EXPECT_FALSE(game.waitForId(197, 1, 100)) << "left before the 31st second";

    ASSERT_TRUE(runUntil([this] { return game.waitForId(197, 1, 0); }, 1));
    EXPECT_EQ(number->text(), "30");
    ASSERT_TRUE(runUntil([this] { return viewShown(1004); }, 10)) << "stopped at view " << view();
    EXPECT_TRUE(untilShown("btnChanllenge", 5)) << "the stage dialog is not open again";
}

} // namespace
