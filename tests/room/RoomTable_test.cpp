/*
 * Plays out the life of a game table, from entry through seating, readying and the start to
 * leaving, with server messages as input and widgets, sent requests, effect counts and the store
 * as evidence. A table is entered first, then players are added and a place list seats them,
 * because a place list draws no seat for someone who has not entered. Table messages such as 195
 * and 199 wait in the store's queue and take effect as frames run, while coin pushes (206) and
 * friendships (162) show their effect without a frame in between. Time is simulated by running
 * seconds, so clock checks depend on how much was run before them. Loops that enter repeatedly
 * reset requests and flags, since these outlive a single table.
 */
#include "RoomFixture.h"

#include "common/PictureProbes.h"
#include "room/PlayerLayer.h"

#include "data/Notifications.h"

#include "engine/Accelerometer.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/LabelWidget.h"
#include "engine/NotificationCenter.h"
#include "engine/WidgetGroup.h"
#include "lobby/ShopLayer.h"
#include "net/GameMessages.h"
#include "room/ChatHistoryLayer.h"
#include "room/TableRules.h"
#include "widgets/LoadingLayer.h"

#include <cmath>

using roomtest::kOwnId;

namespace {

// Adds readers for the two clocks on the table. Both return "?" when the label is not found, which
// matches no number, so a missing widget ends in a readable mismatch instead of a null access.
class RoomTable : public roomtest::RoomFixture
{
protected:
    std::string waitNumber() const
    {
        auto* label = room()->waitPanel()->findWidgetAs<engine::LabelWidget>("lblNum");
        return label != nullptr ? label->text() : "?";
    }
    std::string countDown() const
    {
        // This clock is an atlas label, unlike the plain label of the wait clock, so it needs its
        // own cast and is read through stringValue.
        auto* label = room()->readyPrompt()->findWidgetAs<engine::AtlasLabelWidget>("lblCountDown");
        return label != nullptr ? label->stringValue() : "?";
    }
    // A sample of this squared magnitude (along x).
    void shake(double squared) { accelerate(std::sqrt(squared), 0, 0); }
};

// ---------------------------------------------------------------- entering

TEST_F(RoomTable, EnteringShowsTheTableWithItsRoomAndCharmAndOnlyTheMainTree)
{
    // Charm and chat history are set before the entry: the charm has to be in the store when the
    // labels are filled, and the old line has to exist for its removal to be visible.
    store().self.charm = 345;
    ChatHistoryLayer::vecHistory = { "old:line" };
    enterRoom();

    RoomLayer* table = room();
    EXPECT_EQ(findWidgetAs<engine::LabelWidget>("lblRoomID")->text(), "77");
    EXPECT_EQ(findWidgetAs<engine::LabelWidget>("lblRoomWager")->text(), "200");
    EXPECT_EQ(findWidgetAs<engine::AtlasLabelWidget>("lblCharmValue")->stringValue(), "345");
    // The history is a static member, so lines from an earlier table would still be there if the
    // entry did not empty it.
    EXPECT_TRUE(ChatHistoryLayer::vecHistory.empty());
    EXPECT_FALSE(shown("imgStart"));
    EXPECT_FALSE(shown("btnGrabOpen"));
    // The panels exist from the entry on and are merely hidden, which is why the tests ask for
    // visibility and not for null.
    for (engine::WidgetGroup* panel : { table->waitPanel(), table->openWaitPanel(), table->readyPrompt(),
             table->countPanel(), table->facePicker(), table->controls() }) {
        EXPECT_FALSE(panel->isVisible());
    }
    EXPECT_EQ(table->readyPrompt()->getTouchPriority(), RoomLayer::kReadyPromptPriority);
    // Effect 4 plays once for the own entry and once more for the player added next, so the count
    // goes from 1 to 2.
    EXPECT_EQ(effectPlays(4), 1);
    addPlayers({ 2002 });
    EXPECT_EQ(effectPlays(4), 2);
    EXPECT_NE(findNode([](const engine::Node* n) { return std::string(n->kindName()) == "LitterMarqueeLayer"; }),
        nullptr);
}

TEST_F(RoomTable, BackShowsTheBlockingBusyIndicatorForFiveSecondsAndStays)
{
    enterRoom();
    scene()->Back();
    auto* busy = dynamic_cast<LoadingLayer*>(scene()->getLoadingLayer());
    ASSERT_NE(busy, nullptr);
    EXPECT_TRUE(busy->isBlockTouches());
    // The extra tenth of a second carries the run past the five-second limit, so the check does
    // not fall on the very frame of the removal.
    runSeconds(5.1);
    EXPECT_EQ(scene()->getLoadingLayer(), nullptr);
    EXPECT_NE(room(), nullptr);
}

// ---------------------------------------------------------------- seating

TEST_F(RoomTable, SeatsAreDrawnRoundTheOwnSeatAtTheBottom)
{
    struct Case
    {
        std::vector<int32_t> bySeat; // user id per seat, -1 empty
        // Maps a user id to its drawn position, 0 to 3, where 3 is the bottom. The maps are
        // compared whole, so an empty seat must not produce an entry.
        std::map<int32_t, int> positions;
    };
    // With an own seat, the position is (seat - own seat + 3) mod 4. In the second row the own
    // seat is 1, so seat 0 gives 2, seat 2 gives 4 mod 4 = 0, and seat 3 gives 1.
    const std::vector<Case> cases = {
        { { kOwnId, 2, 3, 4 }, { { kOwnId, 3 }, { 2, 0 }, { 3, 1 }, { 4, 2 } } },
        { { 2, kOwnId, 3, 4 }, { { 2, 2 }, { kOwnId, 3 }, { 3, 0 }, { 4, 1 } } },
        { { 2, 3, kOwnId, 4 }, { { 2, 1 }, { 3, 2 }, { kOwnId, 3 }, { 4, 0 } } },
        { { 2, 3, 4, kOwnId }, { { 2, 0 }, { 3, 1 }, { 4, 2 }, { kOwnId, 3 } } },
        { { 2, -1, kOwnId, -1 }, { { 2, 1 }, { kOwnId, 3 } } },
        // Watching without a seat: every seat keeps its number.
        { { 2, 3, -1, 4 }, { { 2, 0 }, { 3, 1 }, { 4, 3 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bySeat));
        enterRoom();
        std::vector<std::pair<int32_t, int32_t>> seats;
        for (size_t s = 0; s < c.bySeat.size(); ++s) {
            // An empty seat adds no player but still goes into the place list with -1, so the
            // table has to skip it itself.
            if (c.bySeat[s] > 0) {
                addPlayers({ c.bySeat[s] });
            }
            seats.emplace_back(static_cast<int32_t>(s), c.bySeat[s]);
        }
        places(seats);
        EXPECT_EQ(room()->seatPositions(), c.positions);
        // Players already seated keep their positions, so the next row needs a newly entered
        // table.
        leaveTable();
    }
}

TEST_F(RoomTable, OnlyRoomPlayersGetSeatsAndALaterPlaceListMovesNone)
{
    enterRoom();
    addPlayers({ kOwnId, 2002 });
    // 3003 sits but never entered.
    places({ { 0, kOwnId }, { 1, 2002 }, { 2, 3003 } });
    // The own seat 0 is drawn at 3 and seat 1 at (1 - 0 + 3) mod 4 = 0. User 3003 is in the place
    // list but not among the room's players, so it is missing here.
    const std::map<int32_t, int> seated = { { kOwnId, 3 }, { 2002, 0 } };
    EXPECT_EQ(room()->seatPositions(), seated);

    // Seats change hands on the server: nobody already seated moves.
    places({ { 2, kOwnId }, { 3, 2002 } });
    EXPECT_EQ(room()->seatPositions(), seated);
}

// ---------------------------------------------------------------- the pump

TEST_F(RoomTable, ThePumpAppliesOneMessagePerFrameInArrivalOrder)
{
    enterRoom();
    addPlayers({ kOwnId, 2002 });
    deliver(195, wire::WireEncoder().records8({ wire::WireEncoder().i32(0).i32(kOwnId),
                                                 wire::WireEncoder().i32(1).i32(2002) }));
    deliver(199, wire::WireEncoder().boolean(false));
    deliver(199, wire::WireEncoder().boolean(true));
    // Delivery has only queued the three messages. The steps below then take one each, so every
    // intermediate state can be checked.
    EXPECT_EQ(store().roomMessageCount(), 3u);

    step();
    EXPECT_EQ(room()->seatCount(), 2u);
    // The place list was applied in this frame, but the first 199 is still waiting. A pump that
    // emptied the queue in one go would fail here or at the next step.
    EXPECT_FALSE(room()->isReadyArmed());
    step();
    EXPECT_TRUE(room()->isReadyArmed());
    step();
    // A 199 with false arms the ready prompt and one with true disarms it, so swapping the last
    // two messages would leave it armed.
    EXPECT_FALSE(room()->isReadyArmed());
    EXPECT_EQ(store().roomMessageCount(), 0u);
}

TEST_F(RoomTable, MessagesWithoutATableStepAreReleasedUnused)
{
    enterRoom();
    sitDown({ kOwnId, 2002 });
    deliver(107, wire::WireEncoder().byte(1).byte(2));
    deliver(209, wire::WireEncoder().byte(1).byte(2));
    // An id the dispatcher never queues: the pump still takes and releases it.
    const wire::Bytes frame = wire::frame(201, wire::WireEncoder().i32(1));
    bool ok = false;
    int left = -1;
    msgtest::ResponsePtr stray = msgtest::parse(201, frame, frame.size(), ok, left);
    ASSERT_TRUE(ok);
    // The parsed response is moved into the queue, which owns it from here on; stray must not be
    // used afterwards.
    store().pushRoomMessage(std::move(stray));

    // Three frames are enough for three messages at one per frame. The seats and the ready state
    // must come out unchanged.
    runFrames(3);
    EXPECT_EQ(store().roomMessageCount(), 0u);
    EXPECT_EQ(room()->seatCount(), 2u);
    EXPECT_FALSE(room()->isReadyArmed());
}

TEST_F(RoomTable, MessagesQueuedDuringTheFadeAreAppliedOnceTheTableRuns)
{
    // The room entry is delivered by hand instead of through enterRoom, so that the next messages
    // can arrive while the scene change is still running.
    deliver(193, wire::WireEncoder().byte(0).i32(roomtest::kRoomId).i32(roomtest::kWager).i32(3).i32(4).i32(5)
                     .i32(6).i32(7).str("room").i32(8));
    step();
    addPlayers({ kOwnId, 2002 });
    deliver(195, wire::WireEncoder().records8({ wire::WireEncoder().i32(0).i32(kOwnId),
                                                 wire::WireEncoder().i32(1).i32(2002) }));
    deliver(199, wire::WireEncoder().boolean(false));
    // Runs past the end of the fade. The place list and the ready message sent meanwhile must have
    // been kept, and in order, for both checks below to hold.
    runSeconds(1.1);
    ASSERT_NE(room(), nullptr);
    pump();
    EXPECT_EQ(room()->seatCount(), 2u);
    EXPECT_TRUE(room()->isReadyArmed());
}

// ---------------------------------------------------------------- waiting alone

TEST_F(RoomTable, AloneTheTableCountsThirtySecondsThenLeaves)
{
    for (bool inHall : { false, true }) {
        SCOPED_TRACE(inHall ? "came through a hall" : "quick game");
        requests.clear();
        // Set before the entry, as it decides what the leave sends: 197 alone after a hall, 197
        // followed by 147 in a quick game.
        store().inHall = inHall;
        enterRoom();
        sitDown({ kOwnId });
        ASSERT_TRUE(room()->waitPanel()->isVisible());
        EXPECT_EQ(waitNumber(), "0");
        for (int second = 1; second <= 30; ++second) {
            runSeconds(1.0);
            ASSERT_EQ(waitNumber(), std::to_string(second));
        }
        // At second 30 the label has reached its limit but nothing has been sent. The leave comes
        // with the next tick, which no longer changes the number.
        EXPECT_TRUE(requests.ids().empty());
        runSeconds(1.0);
        EXPECT_EQ(waitNumber(), "30");
        EXPECT_EQ(requests.ids(), (inHall ? std::vector<int> { 197 } : std::vector<int> { 197, 147 }));
        // Three more ticks without an answer from the server must not send a second leave.
        runSeconds(3.0);
        EXPECT_EQ(requests.count(197), 1u);
        leaveTable();
    }
}

TEST_F(RoomTable, ASecondPlayerStopsTheWaitAndItsLeavingRestartsItAtZero)
{
    enterRoom();
    sitDown({ kOwnId });
    runSeconds(12.0);
    EXPECT_EQ(waitNumber(), "12");

    addPlayers({ 2002 });
    // The list names only the newcomer; the own player keeps the seat from the earlier list.
    places({ { 1, 2002 } });
    EXPECT_FALSE(room()->waitPanel()->isVisible());
    EXPECT_FALSE(room()->isWaitingAlone());
    // Forty seconds is longer than the 31 after which a lone player leaves, so a wait clock still
    // running in the background would have sent a request.
    runSeconds(40.0);
    EXPECT_TRUE(requests.ids().empty());

    // The other player leaves while the ready prompt counts down: the prompt goes with its clock.
    ready(false);
    playerExit(2002);
    EXPECT_FALSE(room()->readyPrompt()->isVisible());
    EXPECT_FALSE(room()->isReadyArmed());
    EXPECT_EQ(room()->seatCount(), 1u);
    EXPECT_TRUE(room()->waitPanel()->isVisible());
    EXPECT_EQ(waitNumber(), "0");
    runSeconds(6.0);
    EXPECT_EQ(waitNumber(), "6");
    EXPECT_EQ(effectPlays(7), 1);
    // Effect 8 belongs to the ready countdown and starts at its fifth second. Had that clock
    // survived the hidden prompt, these six seconds would have played it twice.
    EXPECT_EQ(effectPlays(8), 0);
}

// ---------------------------------------------------------------- readying

TEST_F(RoomTable, TheReadyButtonSendsReadyAndHidesThePrompt)
{
    enterRoom();
    sitDown({ kOwnId, 2002 });
    ready(false);
    ASSERT_TRUE(room()->readyPrompt()->isVisible());
    EXPECT_FALSE(room()->controls()->isVisible());

    tapWidget("btnReady");
    ASSERT_EQ(requests.ids(), std::vector<int> { 192 });
    wire::WireDecoder body = requests.last(192).read();
    // The body is the single byte 2, the same value that marks a ready player in a state list.
    // Checking that nothing is left over fixes the length of the message too.
    EXPECT_EQ(body.byte(), 2);
    EXPECT_EQ(body.left(), 0u);
    EXPECT_FALSE(room()->readyPrompt()->isVisible());
    EXPECT_FALSE(room()->isReadyArmed());
}

TEST_F(RoomTable, ThreeStrongShakesThenACalmSampleReadyThePlayer)
{
    struct Case
    {
        std::vector<double> samples; // squared magnitudes
        bool readies;
    };
    // A sample above 2.0 raises the count, and one below 1.2 readies the player if the count has
    // reached three. In the fourth row the first calm sample finds a count of 2 and leaves it
    // alone; the next strong one makes it 3, and the second calm one sends the ready.
    const std::vector<Case> cases = {
        { { 2.5, 2.5, 2.5, 1.0 }, true },
        { { 2.5, 2.5, 1.0 }, false },
        { { 2.5, 1.5, 2.5, 1.9, 2.5, 1.0 }, true }, // samples between 1.2 and 2.0 change nothing
        { { 2.5, 2.5, 1.0, 2.5, 1.0 }, true },       // the count keeps its strong samples over a calm one
        { { 2.0, 2.0, 2.0, 1.0 }, false },           // 2.0 is not above 2.0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.samples));
        requests.clear();
        enterRoom();
        sitDown({ kOwnId, 2002 });
        ready(false);
        for (double s : c.samples) {
            shake(s);
        }
        // Readiness is checked from both sides: one request went out and the prompt is disarmed,
        // or neither happened.
        EXPECT_EQ(requests.count(192), c.readies ? 1u : 0u);
        EXPECT_EQ(room()->isReadyArmed(), !c.readies);
        leaveTable();
    }
}

TEST_F(RoomTable, ShakesWhileThePromptIsHiddenNeverCount)
{
    enterRoom();
    sitDown({ kOwnId, 2002 });
    // Three strong samples would be enough with the prompt up. The calm one after it appears shows
    // that none of them was carried over.
    shake(2.5);
    shake(2.5);
    shake(2.5);
    ready(false);
    shake(1.0);
    EXPECT_TRUE(requests.ids().empty());
    // This hides the prompt again, so the complete gesture that follows must be ignored and leave
    // the count at zero.
    ready(true);
    shake(2.5);
    shake(2.5);
    shake(2.5);
    shake(1.0);
    EXPECT_TRUE(requests.ids().empty());
    EXPECT_EQ(room()->shakeCount(), 0u);
}

TEST_F(RoomTable, TheReadyCountDownClocksFromFiveAndRunsOnUntilThePromptGoes)
{
    enterRoom();
    sitDown({ kOwnId, 2002 });
    ready(false);
    std::vector<std::string> shownValues;
    std::vector<int> clocks;
    for (int i = 0; i < 12; ++i) {
        runSeconds(1.0);
        shownValues.push_back(countDown());
        clocks.push_back(effectPlays(8));
    }
    // The first tick turns the label to 9, so the clock starts from 10. It does not stop at zero;
    // the prompt has to be taken away by a message.
    EXPECT_EQ(shownValues, (std::vector<std::string> { "9", "8", "7", "6", "5", "4", "3", "2", "1", "0", "-1", "-2" }));
    // Effect 8 first plays when the label shows 5 and then once a second, negative values
    // included: from 5 down to -2 makes 8 plays.
    EXPECT_EQ(clocks, (std::vector<int> { 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8 }));
    ready(true);
    runSeconds(3.0);
    // Still 8 after three more seconds, so hiding the prompt stopped the clock as well.
    EXPECT_EQ(effectPlays(8), 8);
}

// ---------------------------------------------------------------- states and the start

TEST_F(RoomTable, AWatcherSeesTheOpenWaitWhileAnotherPlayerIsBeingOpened)
{
    enterRoom();
    sitDown({ kOwnId, 2002, 3003 });
    // The panel needs another player in state 5 while the own state is 0. The own state 3 further
    // down suppresses it although 2002 is back in state 5.
    states({ { kOwnId, 0 }, { 2002, 5 }, { 3003, 3 } });
    EXPECT_TRUE(room()->openWaitPanel()->isVisible());
    // A state list may name just some of the players; those left out keep their state.
    states({ { 2002, 3 } });
    EXPECT_FALSE(room()->openWaitPanel()->isVisible());
    // A player of the game never sees it.
    states({ { kOwnId, 3 }, { 2002, 5 } });
    EXPECT_FALSE(room()->openWaitPanel()->isVisible());
}

TEST_F(RoomTable, TheGameStartKeepsTheOwnCoinsAndPlaysTheBanner)
{
    enterRoom();
    sitDown({ kOwnId, 2002, 3003 });
    ready(false);
    gameStart(100, { { kOwnId, 4900, { 1, 2, 3, 4, 5 } }, { 2002, 800, {} }, { 3003, 700, {} } });
    // The own coins from the start message are written to the store as well, so what is shown
    // outside the table agrees with the seat.
    EXPECT_EQ(store().self.coins, 4900);
    EXPECT_EQ(room()->startPlayerCount(), 3);
    // The start takes the prompt away even though the own player never answered it.
    EXPECT_FALSE(room()->readyPrompt()->isVisible());
    EXPECT_EQ(effectPlays(11), 1);
    EXPECT_EQ(store().lastBid.count, 3);

    engine::Widget* banner = findWidget("imgStart");
    EXPECT_TRUE(banner->isVisible());
    // The banner appears at five times its size and shrinks to normal within 0.45 seconds. The
    // tolerance below allows for the last frame not landing exactly on the end. After 1.85 seconds
    // in total it has faded out, which shows in the opacity.
    EXPECT_FLOAT_EQ(banner->getScale(), 5.0f);
    runSeconds(0.45);
    EXPECT_NEAR(banner->getScale(), 1.0f, 0.05f);
    EXPECT_EQ(banner->getOpacity(), 255);
    runSeconds(1.4);
    EXPECT_EQ(banner->getOpacity(), 0);
}

// ---------------------------------------------------------------- observers

TEST_F(RoomTable, TheFinishedTaskBadgeCountsFinishedMissions)
{
    enterRoom();
    EXPECT_FALSE(shown("imgFinishedNumBg"));
    // Resizing the list alone does not touch the badge; the table rereads the size when the
    // notification is posted.
    store().finishedTasks.resize(2);
    engine::NotificationCenter::shared().post(notify::EVENT_USER_UPDATE_TASK_INFO);
    EXPECT_TRUE(shown("lbFinishedNum"));
    EXPECT_EQ(findWidgetAs<engine::LabelWidget>("lbFinishedNum")->text(), "2");
}

TEST_F(RoomTable, RefreshedCoinsAddToTheSeatsLabelAndTheCoinsNowGoToItsRecord)
{
    enterRoom();
    roomtest::Player other;
    other.userId = 2002;
    other.coins = 700;
    addPlayers({ kOwnId });
    addPlayer(other);
    places({ { 0, kOwnId }, { 1, 2002 } });
    PlayerLayer* seat = room()->seatOf(2002);
    ASSERT_NE(seat, nullptr);
    ASSERT_EQ(seat->shownCoins(), 700);
    // The fields are user id, change and new total. The numbers disagree on purpose: the label
    // adds the change, 700 + 150 = 850, while the record takes the total, 900. Matching numbers
    // could not tell the two paths apart.
    deliver(206, wire::WireEncoder().i32(2002).i32(150).i32(900));
    EXPECT_EQ(seat->shownCoins(), 850);
    EXPECT_EQ(seat->getPlayerInfo().coins, 900);
    // A player without a seat changes nothing.
    deliver(206, wire::WireEncoder().i32(5005).i32(150).i32(900));
    EXPECT_EQ(seat->shownCoins(), 850);
}

TEST_F(RoomTable, ANewFriendshipAtTheTableSendsAHandshakeFromSeatToSeat)
{
    enterRoom();
    sitDown({ kOwnId, 2002 });
    deliver(162, wire::WireEncoder().i32(kOwnId).i32(2002));
    const engine::Node* hand = findNode([](const engine::Node* n) { return pictureOf(n) == "ui/woshou.png"; });
    ASSERT_NE(hand, nullptr);
    // From the own seat (3) to the left seat (0).
    const engine::Point from = PlayerLayer::seatPlace(3).anchor;
    // The expected ends come from the static seat layout, with the picture shifted by 50 from the
    // anchor.
    const engine::Point to = PlayerLayer::seatPlace(0).anchor;
    EXPECT_FLOAT_EQ(hand->getPosition().x, from.x + 50);
    EXPECT_FLOAT_EQ(hand->getPosition().y, from.y + 50);
    EXPECT_EQ(effectPlays(24), 1);
    runSeconds(0.65);
    EXPECT_NEAR(hand->getPosition().x, to.x + 50, 0.5);
    // About 2.75 seconds after its start the hand must be gone from the tree, or the last check of
    // this test would find the old one.
    runSeconds(2.1);
    EXPECT_EQ(findNode([](const engine::Node* n) { return pictureOf(n) == "ui/woshou.png"; }), nullptr);
    // Without both seats nothing is shown.
    deliver(162, wire::WireEncoder().i32(kOwnId).i32(7007));
    EXPECT_EQ(findNode([](const engine::Node* n) { return pictureOf(n) == "ui/woshou.png"; }), nullptr);
}

TEST_F(RoomTable, TheMainTreeButtonsClick)
{
    enterRoom();
    for (const char* name : { "btnMessage", "btnFace", "btnConfig", "btnJinbei", "btnMission" }) {
        // Read again for each button, so that one tap is measured against its own start and not
        // against the sum of the earlier ones.
        const int before = clickCount();
        tapWidget(name);
        EXPECT_EQ(clickCount(), before + 1) << name;
    }
}

// ---------------------------------------------------------------- leaving

TEST_F(RoomTable, ANavigationRequestOutsideAGameLeavesAtOnceAndTheExitAnswerDoesNothingMore)
{
    // One row per notification: the view it must lead to and the two flags that tell that view
    // which page to open. The last row sets the warehouse flag although it leads to the card
    // factory.
    struct Case
    {
        const char* notification;
        int view;
        bool diamondPage;
        bool upgradeTab;
    };
    const std::vector<Case> cases = {
        { notify::GOTO_CARD_FACTORY, kViewCardFactory, false, false },
        { notify::GOTO_SHOP_BUY_DIAMOND, kViewShop, true, false },
        { notify::GOTO_CARD_WAREHOUSE, kViewWarehouse, false, true },
        { notify::GOTO_CARD_FACTORY_PRODUCE, kViewCardFactory, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        requests.clear();
        // A static flag that outlives the table; without the reset, the shop row would leave it
        // set for the rows after it.
        ShopLayer::m_bToBuyDiamond = false;
        store().warehouseUpgradeTab = false;
        enterRoom();
        sitDown({ kOwnId, 2002 });
        engine::NotificationCenter::shared().post(c.notification);
        // No 147 follows here, in contrast to a plain leave: the player is going somewhere other
        // than the hall, so no room list is needed.
        EXPECT_EQ(requests.ids(), std::vector<int> { 197 });
        EXPECT_TRUE(store().leaveElsewhere);
        // The view changes before the server has answered. The leaveElsewhere flag stays set until
        // then, so that the late answer does not open the hall over the new view.
        EXPECT_EQ(views().getCurrentViewType(), c.view);
        EXPECT_EQ(ShopLayer::m_bToBuyDiamond, c.diamondPage);
        EXPECT_EQ(store().warehouseUpgradeTab, c.upgradeTab);

        // A last table message still queued when the answer comes is dropped with the table.
        deliver(199, wire::WireEncoder().boolean(false));
        playerExit(kOwnId);
        EXPECT_EQ(requests.ids(), std::vector<int> { 197 });
        EXPECT_FALSE(store().leaveElsewhere);
        EXPECT_EQ(store().roomMessageCount(), 0u);
        EXPECT_TRUE(store().roomPlayers.empty());
        // Gives any delayed view change time to happen; the target must still be current
        // afterwards.
        runSeconds(1.5);
        EXPECT_EQ(views().getCurrentViewType(), c.view);
    }
}

TEST_F(RoomTable, DuringAGameANavigationRequestOnlyKeepsItsTarget)
{
    enterRoom();
    sitDown({ kOwnId, 2002 });
    // The own state 3 counts as being in a game, which is what turns the request from an immediate
    // leave into a remembered one.
    states({ { kOwnId, 3 }, { 2002, 3 } });
    engine::NotificationCenter::shared().post(notify::GOTO_CARD_WAREHOUSE);
    EXPECT_TRUE(requests.ids().empty());
    EXPECT_EQ(store().leaveTarget, 3);
    EXPECT_FALSE(store().leaveElsewhere);
    EXPECT_EQ(views().getCurrentViewType(), kViewRoom);

    // The leave warning's confirm then goes there.
    room()->confirmLeaveTable();
    EXPECT_EQ(requests.ids(), std::vector<int> { 197 });
    // The target is used up by the confirm and goes back to 0, so a later leave does not follow it
    // again.
    EXPECT_EQ(store().leaveTarget, 0);
    EXPECT_TRUE(store().leaveElsewhere);
    EXPECT_TRUE(store().warehouseUpgradeTab);
    EXPECT_EQ(views().getCurrentViewType(), kViewWarehouse);
}

TEST_F(RoomTable, APlainExitAnswerAsksForTheRoomListAndReopensTheHall)
{
    enterRoom();
    sitDown({ kOwnId, 2002 });
    room()->leaveTable();
    // The leave itself already asks for the room list. Clearing the requests afterwards shows that
    // the exit answer sends a second 147 of its own.
    EXPECT_EQ(requests.ids(), (std::vector<int> { 197, 147 }));
    requests.clear();
    // Queued right before the exit and not given a frame, so it must be dropped with the table
    // instead of reaching a later one.
    deliver(210, wire::WireEncoder().i32(2002).i32(-1).byte(0).byte(0).boolean(false));
    playerExit(kOwnId);
    EXPECT_EQ(requests.ids(), std::vector<int> { 147 });
    // The exit sets the reopen flag; the stage hall it leads to takes it as it is built.
    EXPECT_FALSE(store().reopenStageDialog);
    EXPECT_EQ(store().roomMessageCount(), 0u);
    EXPECT_EQ(views().getCurrentViewType(), kViewHall);
    runSeconds(0.5);
    // The table switched the accelerometer off when it left.
    EXPECT_TRUE(engine::Accelerometer::shared().layers().empty());
}

TEST_F(RoomTable, ARoomEntryClearsAStaleLeaveElsewhereFlag)
{
    store().leaveElsewhere = true;
    enterRoom();
    // A flag left over from an earlier leave would make the next exit answer look like one that is
    // already dealt with: no 147 would be sent and the hall would not open, as the last two checks
    // require.
    EXPECT_FALSE(store().leaveElsewhere);
    sitDown({ kOwnId });
    playerExit(kOwnId);
    EXPECT_EQ(requests.ids(), std::vector<int> { 147 });
    EXPECT_EQ(views().getCurrentViewType(), kViewHall);
}

TEST_F(RoomTable, TheLeaveWarningTextUsesTwiceTheCurrentHallTypesWager)
{
    // A known starting text shows that a failed lookup leaves the caller's string alone. The
    // function is static, so no table has to be entered.
    std::string text = "layout";
    store().currentHallId = 12;
    // Hall 12 has no entry among the hall types yet, so there is no wager to double and the result
    // is false.
    EXPECT_FALSE(RoomLayer::leaveWarningText(text));
    EXPECT_EQ(text, "layout");

    auto* type = new HallTypeInfo();
    type->setWager(150);
    store().hallTypes[12] = RecordRef<HallTypeInfo>(type);
    ASSERT_TRUE(RoomLayer::leaveWarningText(text));
    // Twice the wager of 150 gives 300, set between the head and the back text. The old content is
    // replaced, not extended.
    EXPECT_EQ(text, "roomquithead300roomquitback");
}

} // namespace
