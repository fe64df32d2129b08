/*
 * Puts PlayerLayer seats on a bare room layer and checks what they show, which sounds they play
 * and what they write to the store. The fixture resets the shared state around each test. seatAt
 * builds a seat from a made-up record and hangs it in the container. A test then calls the seat's
 * methods, finds widgets by name and moves time on with runSeconds. Results are read back from the
 * widgets, the recorded sound log, the scripted web transport and the chat history. Loops over
 * cases remove their seat before the next one, so that lookups and counts start from a known
 * table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TableProbes.h"
#include "common/PictureProbes.h"
#include "common/ScreenFixture.h"
#include "data/DataManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/ImageRegistry.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/LabelWidget.h"
#include "engine/Log.h"
#include "engine/Layer.h"
#include "engine/LoadingBar.h"
#include "engine/NineSliceSprite.h"
#include "engine/NotificationCenter.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/ScriptedWebTransport.h"
#include "engine/SpriteBatch.h"
#include "engine/Widget.h"
#include "engine/WidgetFinder.h"
#include "framework/Downloader.h"
#include "framework/PicCacheManager.h"
#include "framework/SpriteEx.h"
#include "net/RoomRecords.h"
#include "room/ChatHistoryLayer.h"
#include "room/PlayerLayer.h"

namespace {

// The id that the store holds as the own player. The other default ids start at 2000, so they
// cannot collide with it.
const int kOwnId = 1001;

// Seat views on a table stand-in: a room layer holding a seat container, as the table builds them,
// with the real layouts of the package.
class SeatTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // The base must run first, because the store, the engine and the scene used below belong
        // to it.
        ScreenFixture::SetUp();
        // The package has no room pictures yet: every placeholder would be noted.
        engine::setLogEnabled(false);
        store().self.userId = kOwnId;
        // The own coins and level differ from the 500 and 3 that record() hands out, so a label
        // shows which of the two sources it was read from.
        store().self.coins = 900;
        store().self.level = 7;
        store().UiTexts.set("roomzhai", "斋");
        // The history, the profile opener and the downloader are shared by the whole process. What
        // an earlier test left in them would otherwise change the counts here.
        ChatHistoryLayer::vecHistory.clear();
        PlayerLayer::setProfileOpener(nullptr);
        Downloader::GetInstance()->cancelDownloads();
        room = engine::Layer::create();
        seats = engine::Layer::create();
        room->addChild(seats);
        // The container already hangs in the room at this point, so seats added to it later are
        // part of the running scene.
        startSceneWith(room);
    }

    void TearDown() override
    {
        // An opener may capture locals of the test body by reference. It has to go here because a
        // test that ends early at an ASSERT skips its own clean-up.
        PlayerLayer::setProfileOpener(nullptr);
        ChatHistoryLayer::vecHistory.clear();
        Downloader::GetInstance()->cancelDownloads();
        ScreenFixture::TearDown();
    }

    static PlayerInfo record(int userId, const std::string& name = "player")
    {
        PlayerInfo info;
        info.userId = userId;
        info.nickname = name;
        info.coins = 500;
        info.level = 3;
        // 25 of 100 drunk leaves the bar at 75, since the bar shows what is left and not what was
        // drunk.
        info.drunkenness = 25;
        info.maxDrunkenness = 100;
        return info;
    }

    // A seat at a room position; the own player's at 3 unless another id is given.
    PlayerLayer* seatAt(int position, int userId = 0)
    {
        PlayerLayer* seat = PlayerLayer::node();
        // ASSERT_NE needs a function returning void, so a failure is noted with EXPECT and null is
        // returned. The callers assert on the result before they use it.
        EXPECT_NE(nullptr, seat);
        if (seat == nullptr) {
            return nullptr;
        }
        // An id of 0 stands for the default: position 3 gives the own id, position 0 gives 2000,
        // position 2 gives 2002.
        const int id = userId != 0 ? userId : (position == 3 ? kOwnId : 2000 + position);
        // The record is set before the seat joins the scene, and both position arguments get the
        // same number.
        seat->setPlayerInfo(record(id), position, position);
        seats->addChild(seat, 10);
        return seat;
    }

    template <typename T = engine::Widget>
    static T* widget(PlayerLayer* seat, const std::string& name)
    {
        // The result is null both when no widget has the name and when it has one of another type.
        // Checks that dereference it directly rely on the layout holding that widget.
        return dynamic_cast<T*>(engine::WidgetFinder::find(seat, name));
    }

    static std::vector<engine::Point> dicePoints(PlayerLayer* seat)
    {
        // The points come in child order, which is what lets the callers compare them with the
        // dice offsets by index.
        std::vector<engine::Point> points;
        for (engine::Widget* die : seat->getDiceLayer()->childWidgets()) {
            points.push_back(die->worldPosition());
        }
        return points;
    }

    engine::Layer* room = nullptr;
    engine::Layer* seats = nullptr;
};

// A macro and not a function, so that a failure is reported at the line of the check. The two
// copies evaluate each argument once, and the do-while makes the whole a single statement that
// needs its semicolon.
#define EXPECT_POINT(expected, actual)                                                                             \
    do {                                                                                                           \
        const engine::Point e_ = (expected);                                                                       \
        const engine::Point a_ = (actual);                                                                         \
        EXPECT_FLOAT_EQ(e_.x, a_.x);                                                                               \
        EXPECT_FLOAT_EQ(e_.y, a_.y);                                                                               \
    } while (0)

// ---------------------------------------------------------------- geometry

TEST_F(SeatTest, PiecesSitByTheRoomPosition)
{
    // The anchor and the cup are world points, while the bubble and the stamp are offsets from the
    // anchor. For position 2 the bubble is expected at (828 - 80, 276 + 80) = (748, 356).
    struct Case
    {
        int position;
        engine::Point anchor, cup, bubble, stamp;
        bool mirrored;
    };
    const Case cases[] = {
        { 0, { 10, 276 }, { 190, 340 }, { 55, 80 }, { 55, 50 }, false },
        { 1, { 450, 454 }, { 388, 518 }, { 55, 50 }, { 55, 50 }, false },
        { 2, { 828, 276 }, { 766, 340 }, { -80, 80 }, { -60, 50 }, true },
        { 3, { 378, 114 }, { 558, 168 }, { -80, 80 }, { -60, 50 }, true },
    };
    // The places of the five dice relative to the cup, in list order. At position 0 the first die
    // is expected at (190 + 0, 340 + 20) = (190, 360).
    const engine::Point offsets[] = { { 0, 20 }, { -32, 0 }, { 32, 0 }, { -20, -30 }, { 23, -32 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        PlayerLayer* seat = seatAt(c.position);
        ASSERT_NE(nullptr, seat);
        EXPECT_EQ(c.position, seat->getRoomPos());
        EXPECT_POINT(c.anchor, widget(seat, "Panel")->worldPosition());
        EXPECT_TRUE(widget(seat, "Panel")->isVisible());

        // The cup at its point once covered; the dice around it.
        seat->setState(0);
        EXPECT_POINT(c.cup, widget(seat, "imgCup")->worldPosition());
        seat->setDicList({ 1, 2, 3, 4, 5 });
        seat->openCover();
        const std::vector<engine::Point> dice = dicePoints(seat);
        // This has to stop the test on another count, because the loop below indexes the five
        // offsets with the number of dice.
        ASSERT_EQ(5u, dice.size());
        for (size_t i = 0; i < dice.size(); ++i) {
            EXPECT_POINT(c.cup + offsets[i], dice[i]);
        }

        // The bid bubble, with its pointer mirrored on the right and the own seat.
        seat->showNowCall(3, 4, false);
        // The parent of the named image carries the place and the visibility of the whole bubble.
        // The image itself is only flipped, so the texts beside it are not mirrored with it.
        engine::Widget* call = widget(seat, "imgCallNow")->parentWidget();
        EXPECT_TRUE(call->isVisible());
        EXPECT_POINT(c.anchor + c.bubble, call->worldPosition());
        EXPECT_EQ(c.mirrored, widget(seat, "imgCallNow")->isFlipX());

        // The open stamp.
        seat->openCall(false, 1);
        engine::Widget* open = widget(seat, "imgOpen");
        ASSERT_NE(nullptr, open);
        EXPECT_POINT(c.anchor + c.stamp, open->parentWidget()->worldPosition());
        // The seat leaves the container before the next position gets its own, so the cases never
        // share the table.
        seat->removeFromParent();
        drainPool();
    }
}

// ---------------------------------------------------------------- the player

TEST_F(SeatTest, NameLevelsDrunkennessAndVipFromTheRecord)
{
    // The percent is the part still sober, in whole numbers and held at 0 from below: 25 of 100
    // gives 75, 0 of 90 gives 100, 99 of 100 gives 1, and 150 of 100 gives 0 instead of -50. A
    // maximum of 0 or less also gives 0.
    struct Case
    {
        const char* what;
        int userId;
        int vip;
        int drunk, maxDrunk;
        bool vipShown, vipBright;
        int percent;
    };
    const Case cases[] = {
        { "another player without VIP", 2001, 0, 25, 100, false, true, 75 },
        { "another player with VIP", 2001, 2, 0, 90, true, true, 100 },
        { "the own player without VIP: dimmed", kOwnId, 0, 99, 100, true, false, 1 },
        { "the own player with VIP", kOwnId, 1, 100, 100, true, true, 0 },
        { "no maximum: no division", 2001, 0, 5, 0, false, true, 0 },
        { "a negative maximum", 2001, 0, 5, -10, false, true, 0 },
        // Whole numbers: 29 / 100 x 100 rounds below 29 in floating point.
        { "71 of 100 drunk", 2001, 0, 71, 100, false, true, 29 },
        { "more drunk than the capacity", 2001, 0, 150, 100, false, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerLayer* seat = PlayerLayer::node();
        ASSERT_NE(nullptr, seat);
        // Unlike in seatAt, the seat joins the scene before it has a record, so its look without a
        // player can be checked first.
        seats->addChild(seat);
        // Before a player is set, the level atlas shows the own level.
        EXPECT_EQ("7", widget<engine::AtlasLabelWidget>(seat, "lblPlayerLevel")->stringValue());
        EXPECT_FALSE(widget(seat, "Panel")->isVisible());
        // The percent signs and the Chinese characters must come out unchanged, which they would
        // not if the name were used as a format string.
        PlayerInfo info = record(c.userId, "%s%n名字");
        info.vipLevel = c.vip;
        info.drunkenness = c.drunk;
        info.maxDrunkenness = c.maxDrunk;
        // 12 differs from both the own level 7 and the record's usual 3, so the two level labels
        // can only have it from this record.
        info.level = 12;
        seat->setPlayerInfo(info, 1, c.userId == kOwnId ? 3 : 0);
        EXPECT_EQ("%s%n名字", widget<engine::LabelWidget>(seat, "lblUserName")->text());
        EXPECT_EQ("12", widget<engine::LabelWidget>(seat, "lblLevel")->text());
        EXPECT_EQ("12", widget<engine::AtlasLabelWidget>(seat, "lblPlayerLevel")->stringValue());
        EXPECT_EQ(c.percent, widget<engine::LoadingBar>(seat, "lbDrunk")->percent());
        EXPECT_EQ(c.vipShown, widget(seat, "btnVip")->isVisible());
        // Brightness is compared only where the button shows. In the rows with a hidden button the
        // vipBright value has no effect.
        if (c.vipShown) {
            EXPECT_EQ(c.vipBright, widget(seat, "btnVip")->isBright());
        }
        // The text comes from the store's UiTexts, where SetUp put it under its key.
        EXPECT_EQ("斋", widget<engine::LabelWidget>(seat, "lblIsCallOne")->text());
        seat->removeFromParent();
    }
}

// The shown number is the starting point of each change: refreshing adds to it and a stake is
// taken from it. Only the stake stops at 0, so 500 - 800 gives 0 while 500 - 600 by refresh gives
// -100.
TEST_F(SeatTest, CoinLabelsCountFromTheShownNumber)
{
    // The steps run in the order of the fields: the label is overwritten, then the refresh is
    // added, then the stake comes off. A null label or a 0 leaves its step out.
    struct Case
    {
        const char* what;
        int userId;
        const char* label; // written to the label first; null: as set from the record
        int refresh;       // setplayerRefreshCoin
        int stake;         // setPaidCoin, 0 for none
        const char* shown;
    };
    const Case cases[] = {
        { "another player's record", 2001, nullptr, 0, 0, "500" },
        { "the own coins of the store", kOwnId, nullptr, 0, 0, "900" },
        { "refreshed coins are added", 2001, nullptr, 120, 0, "620" },
        { "a negative refresh", 2001, nullptr, -600, 0, "-100" },
        { "a label without a number counts as 0", 2001, "abc", 30, 0, "30" },
        { "a partly numeric label counts as 0", 2001, "12ab", 5, 0, "5" },
        { "the stake is taken off", 2001, nullptr, 0, 200, "300" },
        { "a stake equal to the coins gives 0", 2001, nullptr, 0, 500, "0" },
        { "a stake above the coins gives 0", 2001, nullptr, 0, 800, "0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerLayer* seat = seatAt(c.userId == kOwnId ? 3 : 0, c.userId);
        ASSERT_NE(nullptr, seat);
        // The own seat starts at 900 from the store, although its record says 500 like the others.
        auto* coin = widget<engine::AtlasLabelWidget>(seat, "lblCoin");
        if (c.label != nullptr) {
            // A text such as "12ab" is not read as 12. It counts as 0 as a whole, so adding 5
            // shows 5.
            coin->setStringValue(c.label);
        }
        if (c.refresh != 0) {
            seat->setplayerRefreshCoin(c.refresh);
        }
        if (c.stake != 0) {
            seat->setPaidCoin(c.stake);
        }
        EXPECT_EQ(c.shown, coin->stringValue());
        seat->removeFromParent();
    }

    // The record's coins change without the label; refreshPlayer shows them.
    PlayerLayer* seat = seatAt(0);
    ASSERT_NE(nullptr, seat);
    seat->updatePlayerCoin(77);
    // The new amount is in the record only, so the label still has the old one until refreshPlayer
    // copies it over.
    EXPECT_EQ("500", widget<engine::AtlasLabelWidget>(seat, "lblCoin")->stringValue());
    seat->refreshPlayer();
    EXPECT_EQ("77", widget<engine::AtlasLabelWidget>(seat, "lblCoin")->stringValue());
}

// The stake appears as a marker added to the seat, which climbs for about a second and then
// removes itself.
TEST_F(SeatTest, PaidStakeRisesAndGoes)
{
    PlayerLayer* seat = seatAt(0);
    ASSERT_NE(nullptr, seat);
    // Counted before the stake is set, so the marker can be recognised as the one extra child at
    // the end of the list.
    const size_t before = seat->childCount();
    seat->setPaidCoin(40);
    ASSERT_EQ(before + 1, seat->childCount());
    engine::Node* marker = seat->lastChild();
    ASSERT_EQ(2u, marker->childCount());
    EXPECT_EQ("ui/room_jian.png", pictureOf(marker->firstChild()));
    EXPECT_POINT(engine::Point(26, 260), marker->firstChild()->getPosition());
    EXPECT_EQ("40", textOf(marker->lastChild()));
    runSeconds(0.5);
    // The marker node itself moves, while its children keep their places within it. The tolerance
    // of 1 allows for the frame steps of the simulated time.
    EXPECT_NEAR(10, marker->getPositionY(), 1);
    // 1.1 s have passed in all by now, enough for the marker to finish its rise and leave the seat
    // as it was.
    runSeconds(0.6);
    EXPECT_EQ(before, seat->childCount());
}

// ---------------------------------------------------------------- states

TEST_F(SeatTest, StatesAgainstTheOwnState)
{
    // ownState is what the store holds for the own player, and state is what the seat is told.
    // State 2 shakes the cup unless it is another player's seat while the own player is already in
    // state 2. Only other players' seats write the table state.
    struct Case
    {
        const char* what;
        bool ownSeat;
        int ownState;
        int state;
        bool ready, shakes, tableWritten;
    };
    const Case cases[] = {
        { "state 0 covers", false, 0, 0, false, false, true },
        { "another player readies", false, 0, 2, true, true, true },
        { "another player readies while the own player is ready: no shake", false, 2, 2, true, false, true },
        { "the own player readies while ready", true, 2, 2, true, true, false },
        { "state 3 changes nothing on the seat", false, 0, 3, false, false, true },
        { "the own state 3", true, 0, 3, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().self.roomState = c.ownState;
        // 42 is none of the states set here, so it survives exactly when the seat leaves the table
        // state alone.
        store().tableState = 42;
        PlayerLayer* seat = seatAt(c.ownSeat ? 3 : 1);
        ASSERT_NE(nullptr, seat);
        engine::Widget* cup = widget(seat, "imgCup");
        // The cup starts misplaced and transparent. An opacity of 255 afterwards therefore shows
        // that the state put it back, and an opacity that is still 0 shows that state 3 left it
        // alone.
        cup->setPosition(-50, -50);
        cup->setOpacity(0);
        // Clearing the log here makes the counts below belong to this one setState call.
        sound().clearLog();
        seat->setState(c.state);
        EXPECT_EQ(c.ready, widget(seat, "imgReady")->isVisible());
        // Effect 10 goes with the ready mark and effect 9 with the shaking, so a seat can be ready
        // with the first sound and without the second.
        EXPECT_EQ(c.ready ? 1 : 0, effectPlays(10));
        EXPECT_EQ(c.shakes ? 1 : 0, effectPlays(9));
        EXPECT_EQ(c.shakes ? 1u : 0u, cup->numberOfRunningActions());
        const bool covered = c.state == 0 || c.state == 2;
        EXPECT_EQ(covered, cup->getOpacity() == 255);
        EXPECT_EQ(c.tableWritten ? c.state : 42, store().tableState);
        if (c.shakes) {
            // Five rattles of 0.4 s, back at the cup point.
            runSeconds(2.1);
            // Five rattles take 2.0 s, and the extra 0.1 s keeps the check clear of the last
            // frame.
            EXPECT_EQ(0u, cup->numberOfRunningActions());
            EXPECT_POINT(PlayerLayer::seatPlace(seat->getRoomPos()).cup, cup->worldPosition());
        }
        seat->removeFromParent();
        drainPool();
    }
}

// Follows one seat through opening, readying and starting, then checks when the watch mark
// appears.
TEST_F(SeatTest, CoverReadyAndWatchMarks)
{
    PlayerLayer* seat = seatAt(3);
    ASSERT_NE(nullptr, seat);
    seat->setDicList({ 2, 2, 6 });
    seat->openCover();
    EXPECT_EQ(3u, seat->getDiceLayer()->childWidgets().size());
    // An opened cup is hidden through its opacity, which is why the checks here read the opacity
    // and not the visibility.
    EXPECT_EQ(0, widget(seat, "imgCup")->getOpacity());
    // The next state puts the cup back and takes the dice away.
    seat->setState(2);
    EXPECT_TRUE(seat->getDiceLayer()->childWidgets().empty());
    EXPECT_EQ(255, widget(seat, "imgCup")->getOpacity());
    EXPECT_TRUE(widget(seat, "imgReady")->isVisible());
    seat->startGame();
    EXPECT_FALSE(widget(seat, "imgReady")->isVisible());

    // The watch mark needs a table in state 3 and an own player who is not in state 3 as well. The
    // other rows each break one of these two conditions.
    struct Case
    {
        int tableState, ownState;
        bool watching;
    };
    for (const Case& c : { Case { 3, 0, true }, Case { 3, 3, false }, Case { 2, 0, false }, Case { 5, 0, false } }) {
        store().tableState = c.tableState;
        store().self.roomState = c.ownState;
        seat->showWatch();
        EXPECT_EQ(c.watching, widget(seat, "imgWatch")->isVisible()) << c.tableState << " " << c.ownState;
    }
    seat->showReady();
    EXPECT_FALSE(widget(seat, "imgWatch")->isVisible());
}

// ---------------------------------------------------------------- dice

TEST_F(SeatTest, OnlyFiveDiceWithPicturesAreShown)
{
    PlayerLayer* seat = seatAt(3);
    ASSERT_NE(nullptr, seat);
    // Marked before any die is shown, so no cached picture hides it.
    engine::ImageRegistry::shared().addMissing("ui/room_shaizi4.png");
    // Seven faces go in and the first five are kept. The last two sixes are cut off when the list
    // is set, before anything is shown.
    seat->setDicList({ 1, 2, 3, 5, 6, 6, 6 });
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 5, 6 }), seat->getDicList());
    seat->openCover();
    std::vector<int> tags;
    for (engine::Widget* die : seat->getDiceLayer()->childWidgets()) {
        // Each die carries its face as its tag, so the tags give the shown faces in order and also
        // name the picture expected for them.
        tags.push_back(die->getTag());
        EXPECT_EQ("ui/room_shaizi" + std::to_string(die->getTag()) + ".png",
            static_cast<engine::ImageView*>(die)->picture());
    }
    EXPECT_EQ((std::vector<int> { 1, 2, 3, 5, 6 }), tags);

    // Faces without a picture are skipped; the others keep their places.
    const engine::Point cup = PlayerLayer::seatPlace(3).cup;
    // The 7, the 0 and the -1 have no picture, and the 4 was marked missing above. Only the 3 at
    // index 3 is left.
    seat->setDicList({ 7, 0, 4, 3, -1 });
    seat->openCover();
    const std::vector<engine::Point> points = dicePoints(seat);
    // Opening the cover again must clear the five dice shown before, or they would be counted here
    // too.
    ASSERT_EQ(1u, points.size());
    EXPECT_EQ(3, seat->getDiceLayer()->childWidgets()[0]->getTag());
    // The die keeps the offset of its index in the list instead of moving up to the first place:
    // (558 - 20, 168 - 30) = (538, 138).
    EXPECT_POINT(cup + PlayerLayer::diceOffsets()[3], points[0]);
}

// ---------------------------------------------------------------- bid bubble

TEST_F(SeatTest, BidBubbleAndTheZhaiVoice)
{
    PlayerLayer* seat = seatAt(0);
    ASSERT_NE(nullptr, seat);
    // The arguments are the number of dice, the face and whether the bid is zhai.
    seat->showNowCall(4, 5, false);
    EXPECT_EQ("4", widget<engine::LabelWidget>(seat, "lblDiceCount")->text());
    EXPECT_EQ("ui/room_dice5.png", widget<engine::ImageView>(seat, "imgDice")->picture());
    EXPECT_FALSE(widget(seat, "lblIsCallOne")->isVisible());
    EXPECT_EQ(0, effectPlays(22));
    // A zhai bid plays the voice every time, the same bid again too.
    seat->showNowCall(6, 2, true);
    seat->showNowCall(6, 2, true);
    EXPECT_TRUE(widget(seat, "lblIsCallOne")->isVisible());
    EXPECT_EQ(2, effectPlays(22));
    seat->closeNowCall();
    // Closing hides the parent of the image, the same node that carries the whole bubble.
    EXPECT_FALSE(widget(seat, "imgCallNow")->parentWidget()->isVisible());
}

// ---------------------------------------------------------------- count-down

TEST_F(SeatTest, CountDownClockFromTheFourteenthTickOnTheOwnSeatOnly)
{
    PlayerLayer* own = seatAt(3);
    PlayerLayer* other = seatAt(0);
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, other);
    // Counts the direct children whose picture name contains "daojishi", so the other children of
    // the seat do not matter.
    auto animations = [](PlayerLayer* seat) {
        size_t n = 0;
        for (engine::Node* child : seat->children()) {
            n += pictureOf(child).find("daojishi") != std::string::npos ? 1 : 0;
        }
        return n;
    };
    own->startCoundDown();
    // Both seats count at the same time. The clock counts below can only come out right if the
    // other seat stays silent.
    other->startCoundDown();
    ASSERT_EQ(1u, animations(own));
    // The ring is the child that is a sprite batch, and its single sprite sits at the seat's
    // anchor (378, 114) plus (58, 75).
    engine::Node* ring = nullptr;
    for (engine::Node* child : own->children()) {
        if (dynamic_cast<engine::SpriteBatch*>(child) != nullptr) {
            ring = child;
        }
    }
    ASSERT_NE(nullptr, ring);
    ASSERT_EQ(1u, ring->childCount());
    EXPECT_POINT(engine::Point(378 + 58, 114 + 75), ring->firstChild()->getPosition());
    EXPECT_EQ(1, ring->getZOrder());

    // Ticks come once a second. Stopping half a second after one keeps each check away from the
    // edge of the next.
    runSeconds(13.5);
    EXPECT_EQ(0, effectPlays(8)) << "13 ticks";
    runSeconds(1.0);
    EXPECT_EQ(1, effectPlays(8)) << "the 14th tick";
    // Every second after that, also once the 19.25 s animation is over.
    runSeconds(6.0);
    // 20.5 s have run, which is 20 ticks. The first 13 are silent, so 7 clocks have played.
    EXPECT_EQ(7, effectPlays(8));
    EXPECT_EQ(0u, ring->childCount()) << "the animation played once";
    runSeconds(5.0);
    // 25 ticks less the 13 silent ones gives 12. The ticking goes on although the ring has been
    // empty for some seconds.
    EXPECT_EQ(12, effectPlays(8));

    // Ending stops the last clock and the ticks.
    const unsigned int last = sound().log().back().handle;
    own->endCoundDown();
    // The other seat ends after the own one, yet the last entry must still be the stop of the own
    // clock.
    other->endCoundDown();
    EXPECT_EQ(engine::RecordingSoundSystem::Kind::EffectStop, sound().log().back().kind);
    EXPECT_EQ(last, sound().log().back().handle);
    EXPECT_FALSE(own->isCountingDown());
    EXPECT_EQ(0u, animations(own));
    runSeconds(3.0);
    EXPECT_EQ(12, effectPlays(8));

    // A restart while counting leaves one animation and one timer, counting from 14 again.
    own->startCoundDown();
    runSeconds(5.0);
    // Started again without ending the first run, so the restart itself has to drop the old
    // animation and timer.
    own->startCoundDown();
    EXPECT_EQ(1u, animations(own));
    EXPECT_TRUE(own->isCountingDown());
    const std::string timers = dumpTimers(own);
    // Counts the lines of the timer dump, adding one for a last line that does not end in a
    // newline.
    EXPECT_EQ(1, std::count(timers.begin(), timers.end(), '\n') + (timers.empty() || timers.back() == '\n' ? 0 : 1))
        << timers;
    // 18.5 s have passed since the first start. Had the old count gone on, its 14th tick would
    // already have played a clock.
    runSeconds(13.5);
    EXPECT_EQ(12, effectPlays(8));
    runSeconds(1.0);
    EXPECT_EQ(13, effectPlays(8));
}

// ---------------------------------------------------------------- stamps and markers

TEST_F(SeatTest, OpenStampVoicesAndResultStamps)
{
    PlayerLayer* seat = seatAt(2);
    ASSERT_NE(nullptr, seat);
    // The first flag picks the pair of effects, 19 and 20 for a grab or 14 and 15 for a plain
    // open. Within the pair a sex of 0 takes the higher number, while 1 and the letter 'm' take
    // the lower.
    struct Case
    {
        bool grab;
        int sex;
        int effect;
    };
    for (const Case& c : { Case { true, 1, 19 }, Case { true, 0, 20 }, Case { false, 'm', 14 }, Case { false, 0, 15 } }) {
        sound().clearLog();
        seat->openCall(c.grab, c.sex);
        EXPECT_EQ(1, effectPlays(c.effect)) << c.grab << " " << c.sex;
        // openCall brings both images along and shows one of them, so the hidden one can be looked
        // up too.
        engine::Widget* grab = widget(seat, "imgGrabOpen");
        ASSERT_NE(nullptr, grab);
        EXPECT_EQ(c.grab, grab->isVisible());
        EXPECT_EQ(!c.grab, widget(seat, "imgOpen")->isVisible());
        runSeconds(1.1);
        // The stamp is removed and not just hidden, so the next openCall has to make a new one.
        EXPECT_EQ(nullptr, widget(seat, "imgGrabOpen")) << "faded out and removed";
    }

    // Unlike the open stamp, this image stays on the seat and is only shown and hidden, so one
    // pointer serves for all results.
    auto* stamp = widget<engine::ImageView>(seat, "imgWinOrLose");
    struct Result
    {
        int result;
        const char* picture;
    };
    for (const Result& r : { Result { 1, "ui/room_ying.png" }, Result { 0, "ui/room_shu.png" } }) {
        seat->setResult(r.result);
        seat->showResult();
        EXPECT_EQ(r.picture, stamp->picture());
        EXPECT_TRUE(stamp->isVisible());
        // The stamp starts at one and a half times its size and shrinks to its own size within 0.6
        // s. It then stays for a moment and is hidden by 1.6 s.
        EXPECT_FLOAT_EQ(1.5f, stamp->getScaleX());
        runSeconds(0.6);
        EXPECT_FLOAT_EQ(1.0f, stamp->getScaleX());
        EXPECT_TRUE(stamp->isVisible());
        runSeconds(1.0);
        EXPECT_FALSE(stamp->isVisible());
    }
    // Results other than 0 and 1, here 2, have no picture, so the stamp must stay hidden instead
    // of showing the last one again.
    seat->setResult(2);
    seat->showResult();
    EXPECT_FALSE(stamp->isVisible());
}

// A result is first stored and only later shown, so the seat keeps its old labels in between. The
// second half checks the sobering animation with its delayed bar.
TEST_F(SeatTest, ResultRecordAndSoberingUp)
{
    PlayerLayer* seat = seatAt(0);
    ASSERT_NE(nullptr, seat);
    PackageOpenPlayer result;
    result.level = 9;
    result.coins = 1234;
    result.charm = 55;
    result.drunkenness = 40;
    result.maxDrunkenness = 80;
    seat->setPlayerResult(result);
    EXPECT_EQ(55, seat->getPlayerInfo().charm);
    EXPECT_EQ("3", widget<engine::LabelWidget>(seat, "lblLevel")->text()) << "shown only when asked";
    seat->showPlayerResult();
    EXPECT_EQ("9", widget<engine::LabelWidget>(seat, "lblLevel")->text());
    // 40 of 80 drunk leaves (80 - 40) x 100 / 80 = 50.
    EXPECT_EQ(50, widget<engine::LoadingBar>(seat, "lbDrunk")->percent());
    // Fills the bar completely whatever the record says, which also gives the animation below a
    // starting value that differs from its target.
    seat->setDrunkValue();
    EXPECT_EQ(100, widget<engine::LoadingBar>(seat, "lbDrunk")->percent());

    // The sparkle at the bar, the bar 2 s later with the cut rising from the marker place.
    const size_t before = seat->childCount();
    // The first number is the new value of the bar and the second the cut to show. The bar goes
    // straight to 60; the 15 is only displayed.
    seat->playDrunkCutAnimation(60, 15);
    ASSERT_EQ(before + 1, seat->childCount());
    engine::Node* sparkle = seat->lastChild();
    EXPECT_EQ("Animation/xingjiuling.png", pictureOf(sparkle));
    ASSERT_EQ(1u, sparkle->childCount());
    EXPECT_EQ("xinjiuling1.png", pictureOf(sparkle->firstChild()));
    // The sparkle's sprite is placed at the world position of the bar, although the sheet holding
    // it is a child of the seat.
    EXPECT_POINT(widget(seat, "lbDrunk")->worldPosition(), sparkle->firstChild()->getPosition());
    // The bar must not move early: at 1.9 s it still has the old value and at 2.1 s the new one.
    runSeconds(1.9);
    EXPECT_EQ(100, widget<engine::LoadingBar>(seat, "lbDrunk")->percent());
    runSeconds(0.2);
    EXPECT_EQ(60, widget<engine::LoadingBar>(seat, "lbDrunk")->percent());
    engine::Node* marker = seat->lastChild();
    // The marker has three parts in a fixed order: the picture, the minus sign picture and the
    // number.
    ASSERT_EQ(3u, marker->childCount());
    EXPECT_EQ("ui/room_zuijiu.png", pictureOf(marker->children()[0]));
    EXPECT_POINT(engine::Point(170, 346), marker->children()[0]->getPosition());
    EXPECT_EQ("ui/room_zuijiu_jian.png", pictureOf(marker->children()[1]));
    EXPECT_EQ("15", textOf(marker->children()[2]));
    runSeconds(2.1);
    EXPECT_EQ(before + 1, seat->childCount()) << "the marker went; the empty sparkle sheet stays";

    // A cut of -1 sets the bar only.
    seat->playDrunkCutAnimation(30, -1);
    // Taken after the call, so the new sparkle sheet is already included. An equal count later
    // means that no marker was added.
    const size_t withSparkle = seat->childCount();
    runSeconds(2.1);
    EXPECT_EQ(30, widget<engine::LoadingBar>(seat, "lbDrunk")->percent());
    EXPECT_EQ(withSparkle, seat->childCount());
}

// ---------------------------------------------------------------- faces

TEST_F(SeatTest, FacesPlayOnTheRoomLayerOnePerSeat)
{
    PlayerLayer* seat = seatAt(1);
    ASSERT_NE(nullptr, seat);
    // Faces hang on the room layer and not on the seat, under a tag made from the base and the
    // seat's position. The node is looked up afresh each time because a new face replaces it.
    auto faceNode = [this]() { return room->getChildByTag(PlayerLayer::kFaceTagBase + 1); };
    struct Case
    {
        int face;
        int frames;
    };
    // 1 and 20 are the two ends of the face set, and the three faces have different frame counts.
    for (const Case& c : { Case { 1, 9 }, Case { 7, 15 }, Case { 20, 4 } }) {
        SCOPED_TRACE(c.face);
        seat->showFace(c.face);
        engine::Node* face = faceNode();
        ASSERT_NE(nullptr, face);
        EXPECT_EQ(PlayerLayer::kFaceZ, face->getZOrder());
        EXPECT_EQ("Animation/faceAnimation/" + std::to_string(c.face) + ".png", pictureOf(face));
        ASSERT_EQ(1u, face->childCount());
        EXPECT_EQ("fc" + std::to_string(c.face) + "1.png", pictureOf(face->firstChild()));
        EXPECT_POINT(engine::Point(450 + 55, 454 + 90), face->firstChild()->getPosition());
        EXPECT_EQ(c.frames, PlayerLayer::faceFrameCount(c.face));
        // Twice at 0.2 s a frame, then the face goes.
        runSeconds(2 * c.frames * 0.2 - 0.1);
        EXPECT_EQ(1u, face->childCount());
        runSeconds(0.2);
        // Only the sprite goes. The empty sheet stays on the room layer, so the pointer to it can
        // still be used here.
        EXPECT_EQ(0u, face->childCount());
    }
    // A new face replaces the one still playing.
    seat->showFace(7);
    seat->showFace(8);
    // Counts the nodes with the seat's tag, since a lookup by tag alone would not reveal an old
    // face left beside the new one.
    EXPECT_EQ(1u, roomtest::tagged(room, PlayerLayer::kFaceTagBase + 1));
    EXPECT_EQ("Animation/faceAnimation/8.png", pictureOf(faceNode()));

    // Numbers outside the face set show nothing and keep what plays.
    for (int face : { 0, 21, -3, 100 }) {
        seat->showFace(face);
        EXPECT_EQ("Animation/faceAnimation/8.png", pictureOf(faceNode())) << face;
    }
    // A seat outside a table has nowhere to show one.
    PlayerLayer* loose = PlayerLayer::node();
    ASSERT_NE(nullptr, loose);
    // There is nothing to compare afterwards; the call only has to return without a room layer to
    // draw on.
    loose->showFace(3);
}

// ---------------------------------------------------------------- chat

TEST_F(SeatTest, ChatBubbleSizesPlacesAndHistory)
{
    // The bubble and tail pictures get known sizes, so the expected layout does not depend on the
    // package.
    engine::ImageRegistry::shared().registerImage("ui/chat_pao01.png", engine::Size(40, 30));
    engine::ImageRegistry::shared().registerImage("ui/chat_jiao01.png", engine::Size(16, 12));
    engine::ImageRegistry::shared().registerImage("ui/chat_jiao02.png", engine::Size(16, 12));
    const std::string cjk = "你好"; // six bytes
    const std::string wide(50, 'w'); // 500 points
    // textWidth and textHeight are those of the text alone. The sizes of the bubble, the group and
    // the label are worked out from them in the loop.
    struct Case
    {
        const char* what;
        int position;
        std::string text;
        std::string shown;
        float textWidth, textHeight;
        engine::Point group; // the group's place
        const char* tail;
        float tailX;
    };
    // Narrow characters are 10 points wide and the Chinese ones 20: "abc" with eight spaces is
    // 110, and two Chinese characters with eight spaces are 120. At positions 1 and 2 the group
    // moves left by half its width. For 120 points of text the bubble is 150 and the group 160,
    // hence the 80.
    const Case cases[] = {
        { "a short line is padded", 0, "abc", "    abc    ", 110, 20, { 90, 366 }, "ui/chat_jiao01.png", 10 },
        { "six CJK bytes are padded", 1, cjk, "    " + cjk + "    ", 120, 20, { 390 - 80, 534 },
            "ui/chat_jiao02.png", 150 + 10 - 50 },
        { "eight bytes are not", 2, "12345678", "12345678", 80, 20, { 768 - 60, 366 }, "ui/chat_jiao02.png",
            110 + 10 - 50 },
        { "500 points take three lines", 3, wide, wide, 220, 60, { 378 + 80, 114 + 90 }, "ui/chat_jiao01.png", 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The history is compared as a whole further down, so the lines of the case before must be
        // gone.
        ChatHistoryLayer::vecHistory.clear();
        PlayerLayer* seat = seatAt(c.position);
        ASSERT_NE(nullptr, seat);
        seat->showChat(c.text, "小明");
        engine::Node* group = seat->getChildByTag(PlayerLayer::kChatTag);
        ASSERT_NE(nullptr, group);
        EXPECT_EQ(0, group->getZOrder());
        // The bubble is the first child of the group. The label is then recognised by its type,
        // and what remains is the tail.
        auto* bubble = dynamic_cast<engine::NineSliceSprite*>(group->children()[0]);
        ASSERT_NE(nullptr, bubble);
        const float bubbleWidth = c.textWidth + 30;
        // One line of 20 gives a bubble 40 high and three lines give 80.
        const float bubbleHeight = std::max(c.textHeight + 20, 30.0f);
        EXPECT_FLOAT_EQ(bubbleWidth, bubble->getPreferredSize().width);
        EXPECT_FLOAT_EQ(bubbleHeight, bubble->getPreferredSize().height);
        EXPECT_FLOAT_EQ(bubbleWidth + 10, group->getContentSize().width);
        EXPECT_POINT(c.group, group->getPosition());
        engine::Label* label = nullptr;
        engine::Node* tail = nullptr;
        for (engine::Node* child : group->children()) {
            if (auto* l = dynamic_cast<engine::Label*>(child)) {
                label = l;
            } else if (child != bubble) {
                tail = child;
            }
        }
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.shown, label->getString());
        EXPECT_FLOAT_EQ(c.textWidth, label->getDimensions().width);
        EXPECT_FLOAT_EQ(c.textHeight + 10, label->getDimensions().height);
        // A line is 20 points high, so 60 points of text must have been broken into three lines.
        EXPECT_EQ(static_cast<size_t>(c.textHeight / 20), label->lines().size());
        EXPECT_EQ((engine::Color3B { 0, 0, 0 }), label->getColor());
        ASSERT_NE(nullptr, tail);
        EXPECT_EQ(c.tail, pictureOf(tail));
        EXPECT_FLOAT_EQ(c.tailX, tail->getPositionX());
        // The history gets the text as shown, with the padding, behind the name and a colon.
        EXPECT_EQ((std::vector<std::string> { "小明:" + c.shown }), ChatHistoryLayer::vecHistory);

        // A new line replaces the bubble; each is gone after 3 s.
        runSeconds(2.0);
        seat->showChat("x", "小明");
        EXPECT_NE(group, seat->getChildByTag(PlayerLayer::kChatTag));
        // 4.9 s after the first line the second must still be there, so the first bubble's timer
        // may not take the new one away.
        runSeconds(2.9);
        EXPECT_NE(nullptr, seat->getChildByTag(PlayerLayer::kChatTag));
        runSeconds(0.2);
        EXPECT_EQ(nullptr, seat->getChildByTag(PlayerLayer::kChatTag));
        EXPECT_EQ(2u, ChatHistoryLayer::vecHistory.size());
        seat->removeFromParent();
        drainPool();
    }

    // Player texts are shown as they are, never as formats.
    PlayerLayer* seat = seatAt(0);
    ASSERT_NE(nullptr, seat);
    seat->showChat("%s %d %n", "%s");
    EXPECT_EQ("%s:%s %d %n", ChatHistoryLayer::vecHistory.back());

    // A busy table keeps the latest lines only.
    ChatHistoryLayer::vecHistory.clear();
    for (size_t i = 0; i < ChatHistoryLayer::kHistoryLimit + 5; ++i) {
        seat->showChat("chat line " + std::to_string(i), "p");
    }
    ASSERT_EQ(ChatHistoryLayer::kHistoryLimit, ChatHistoryLayer::vecHistory.size());
    EXPECT_EQ("p:chat line 5", ChatHistoryLayer::vecHistory.front());
    EXPECT_EQ("p:chat line " + std::to_string(ChatHistoryLayer::kHistoryLimit + 4), ChatHistoryLayer::vecHistory.back());
}

// ---------------------------------------------------------------- portrait

TEST_F(SeatTest, PortraitFromTheCacheOrTheDownload)
{
    // With a default picture 100 points wide, the scale 0.957 draws it at 95.7. Other portraits
    // are scaled to the same width: 95.7 / 50 for a cached one and 95.7 / 20 for a downloaded one.
    engine::ImageRegistry::shared().registerImage("player/default_s.png", engine::Size(100, 100));
    PicCacheManager* cache = PicCacheManager::getInstance();
    const std::string cacheDir = cache->getCacheDir();
    // The portrait must be in the record before setPlayerInfo, because that call is what looks for
    // the picture.
    auto seatFor = [this](const std::string& portrait) {
        PlayerLayer* seat = PlayerLayer::node();
        PlayerInfo info = record(2001);
        info.portrait = portrait;
        seat->setPlayerInfo(info, 0, 0);
        seats->addChild(seat);
        return seat;
    };
    auto portraitOf = [](PlayerLayer* seat) {
        // The portrait is a plain node attached to the head widget and not a widget itself, so it
        // is found among the widget's nodes by its type.
        for (engine::Node* node : engine::WidgetFinder::find(seat, "imgHead")->nodes()) {
            if (auto* sprite = dynamic_cast<SpriteEx*>(node)) {
                return sprite;
            }
        }
        // The cast gives both returns the same type, which a lambda without a declared return type
        // needs.
        return static_cast<SpriteEx*>(nullptr);
    };

    // No portrait: the default at 0.957.
    PlayerLayer* plain = seatFor("");
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ("player/default_s.png", portraitOf(plain)->pictureName());
    EXPECT_FLOAT_EQ(0.957f, portraitOf(plain)->getScaleX());
    EXPECT_TRUE(http().requests().empty());

    // Cached: shown at once at the default's size, nothing fetched.
    const std::string url = "http://p.host/12/pic_3_s.jpeg";
    // The file has to be in the cache before the seat is made, or the seat would start a download.
    TempFolder::write(cacheDir + "12_pic_3_s.jpeg", pngBytes(50, 50));
    PlayerLayer* cached = seatFor("p.host/12/pic_3.jpeg");
    EXPECT_EQ(url, cached->getPortraitUrl());
    EXPECT_EQ(cacheDir + "12_pic_3_s.jpeg", portraitOf(cached)->pictureName());
    EXPECT_FLOAT_EQ(95.7f / 50, portraitOf(cached)->getScaleX());
    EXPECT_TRUE(http().requests().empty());

    // Downloaded: the default until the picture arrives.
    const std::string url2 = "http://p.host/13/pic_1_s.jpeg";
    PlayerLayer* fetched = seatFor("p.host/13/pic_1.jpeg");
    EXPECT_EQ("player/default_s.png", portraitOf(fetched)->pictureName());
    // findUnanswered gives a negative number when nothing is pending. It must be ruled out before
    // the cast to size_t, which would turn it into a huge index.
    ASSERT_GE(http().findUnanswered(url2), 0);
    http().complete(static_cast<size_t>(http().findUnanswered(url2)), 200, pngBytes(20, 20));
    deliverHttp();
    EXPECT_EQ(cacheDir + "13_pic_1_s.jpeg", portraitOf(fetched)->pictureName());
    EXPECT_FLOAT_EQ(95.7f / 20, portraitOf(fetched)->getScaleX());

    // Failed: asked again, the default stays.
    const std::string url3 = "http://p.host/14/pic_1_s.jpeg";
    PlayerLayer* failed = seatFor("p.host/14/pic_1.jpeg");
    // The first request and three retries make four answers, and each failure must have put a new
    // request in the queue by the next round.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int pending = http().findUnanswered(url3);
        ASSERT_GE(pending, 0) << attempt;
        http().complete(static_cast<size_t>(pending), 404, "");
        deliverHttp();
    }
    EXPECT_LT(http().findUnanswered(url3), 0) << "three retries, then no more";
    EXPECT_EQ("player/default_s.png", portraitOf(failed)->pictureName());

    // A name that cannot name a cache file shows the default and fetches nothing.
    const size_t requests = http().requests().size();
    PlayerLayer* unsafe = seatFor("p.host/../pic_1.jpeg");
    EXPECT_EQ("player/default_s.png", portraitOf(unsafe)->pictureName());
    EXPECT_EQ(requests, http().requests().size());

    // The seat gone before the answer: nobody waits for it, the late answer touches nothing.
    const std::string url4 = "http://p.host/15/pic_1_s.jpeg";
    PlayerLayer* gone = seatFor("p.host/15/pic_1.jpeg");
    // After the removal this pointer serves only as a key for the observer lookup and is not
    // dereferenced.
    SpriteEx* goneSprite = portraitOf(gone);
    const int pending = http().findUnanswered(url4);
    ASSERT_GE(pending, 0);
    EXPECT_TRUE(engine::NotificationCenter::shared().hasObserver(goneSprite, url4));
    gone->removeFromParent();
    // Checked before the pool is drained: the observer must go when the seat leaves the scene, not
    // only once the sprite is destroyed.
    EXPECT_FALSE(engine::NotificationCenter::shared().hasObserver(goneSprite, url4));
    drainPool();
    http().complete(static_cast<size_t>(pending), 200, pngBytes(20, 20));
    deliverHttp();
    // The late answer must not reach another seat either, so the portrait that was downloaded
    // earlier is still in place.
    EXPECT_EQ(cacheDir + "13_pic_1_s.jpeg", portraitOf(fetched)->pictureName());
}

// ---------------------------------------------------------------- profile

TEST_F(SeatTest, PortraitTapClicksAndOpensTheProfile)
{
    PlayerLayer* seat = seatAt(0);
    ASSERT_NE(nullptr, seat);
    std::vector<int> opened;
    // The opener receives the tapped seat itself. Position 0 has the default id 2000, which is
    // what must be noted.
    PlayerLayer::setProfileOpener([&opened](PlayerLayer& tapped) { opened.push_back(tapped.getUserId()); });
    tapWidget("imgHead");
    EXPECT_EQ(1, clickCount());
    EXPECT_EQ((std::vector<int> { 2000 }), opened);

    // Without a profile dialog the tap only clicks.
    PlayerLayer::setProfileOpener(nullptr);
    tapWidget("imgHead");
    EXPECT_EQ(2, clickCount());
    // The click count has gone up to 2 while the list still has its one entry, so the second tap
    // reached the portrait without opening anything.
    EXPECT_EQ(1u, opened.size());
}

} // namespace
