/*
 * Checks how the room works out and plays the result of an opened bid, from the arithmetic up to
 * the finished table. The TableRules tests call the pure functions directly with tables of cases.
 * The RoomResult tests seat players, start a game and feed message 211, usually through `open`,
 * then run the clock. What follows is read either from the table's nodes or as a list of timed
 * events made by `record` and compared by `expectTimeline`. Loops over cases end each pass with
 * `leaveTable`, since the store and the room outlive a single case.
 */
#include "RoomFixture.h"
#include "TableProbes.h"

#include "common/PictureProbes.h"
#include "data/BuildInfo.h"
#include "data/CardInfo.h"
#include "data/GameResManager.h"
#include "engine/AtlasLabelWidget.h"
#include "engine/ImageRegistry.h"
#include "engine/ImageView.h"
#include "engine/LabelWidget.h"
#include "engine/Sprite.h"
#include "engine/WidgetGroup.h"
#include "room/PlayerLayer.h"
#include "room/RoomJiunuLayer.h"
#include "room/TableRules.h"

#include <cmath>
#include <cstdlib>
#include <set>

using roomtest::kOwnId;

namespace {

constexpr int32_t kSecond = 2002;
constexpr int32_t kThird = 3003;
constexpr int32_t kFourth = 4004;

// Cards of the catalogue the results use.
constexpr int32_t kXijinCard = 1101;
constexpr int32_t kZuijiuCard = 1201;
constexpr int32_t kFangyuCard = 1301;

// One observed change on the table: seconds since `record` was called, and a text naming the
// change, such as "effect 13", "count 2", "plus 300", "stamps" or "tag 207". Events are compared
// by this text, so `record` and the expected lists must spell it alike.
struct Event
{
    double time;
    std::string what;
};

// Lets PrintToString show a failed timeline as readable times and names.
std::ostream& operator<<(std::ostream& out, const Event& e)
{
    return out << e.time << " " << e.what;
}

// Sets up games with known dice and watches their results. Only the own hand is known at the
// start; the hands in an open come from the test, and so do the winner and the loser, whom the
// helpers do not work out from the dice.
class RoomResult : public roomtest::RoomFixture
{
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        // Has to come after the base SetUp, which makes this text read as its own key. The refused
        // open needs a real placeholder to show which name is filled in.
        store().UiTexts.set("roomqiangkai", "%s qiangkai");
    }

    // Puts one card into the current GameResManager instance. Results carry card ids alone, so a
    // card must be registered here before the open for its type to be known. Destroying the
    // instance drops the cards again.
    static void addCard(int32_t cardId, int type, int star, int starLevel)
    {
        auto* card = new CardInfo();
        card->setCardId(cardId);
        card->setCardTypeId(type);
        card->setStar(star);
        card->setStarLevel(starLevel);
        GameResManager::getInstance()->addCardInfo(RecordRef<CardInfo>(card));
    }

    // Own player at seat 0 and the others after it, all playing a game of that many.
    void playGame(const std::vector<int32_t>& players)
    {
        // The order matters: the room must be running before players can be seated, and the start
        // names players already at the table. With two players the own seat is shown at position 3
        // and the second at position 0, which decides the fly types expected below.
        enterRoom();
        sitDown(players);
        std::vector<Start> starts;
        for (int32_t id : players) {
            // The own hand alone is dealt face up; the others get an empty list, and their dice
            // arrive with the open.
            starts.push_back({ id, 4000, id == kOwnId ? std::vector<uint8_t> { 1, 3, 3, 4, 5 } : std::vector<uint8_t> {} });
        }
        gameStart(100, starts);
        std::vector<std::pair<int32_t, uint8_t>> playing;
        for (int32_t id : players) {
            // State 3 marks a player as playing.
            playing.emplace_back(id, 3);
        }
        states(playing);
    }
    // An open of the bid `count` times `face`, with the hands the players show.
    static Open anOpen(int32_t opener, int32_t opened, uint8_t count, uint8_t face,
        std::vector<std::pair<int32_t, std::vector<uint8_t>>> dice)
    {
        Open o;
        o.opener = opener;
        o.opened = opened;
        o.count = count;
        o.face = face;
        o.dice = std::move(dice);
        return o;
    }
    // An open of five threes between the own player and the second, with the hands both show.
    static Open fiveThrees(int32_t opener, int32_t opened)
    {
        // With ones counting, the own hand gives 3 (the 1 and two threes) and the second hand
        // gives 2 (its two ones), so exactly the five dice bid are on the table.
        return anOpen(
            opener, opened, 5, 3, { { kOwnId, { 1, 3, 3, 4, 5 } }, { kSecond, { 1, 1, 6, 2, 2 } } });
    }
    // The winner takes `amount` coins from the loser.
    static void settle(Open& o, int32_t winner, int32_t loser, int32_t amount)
    {
        // Both amounts are set alike, so the plus and minus markers show the same number. Tests
        // that leave this call out and set only the ids keep both amounts at 0.
        o.winner = winner;
        o.winnerAmount = amount;
        o.loser = loser;
        o.loserAmount = amount;
    }
    static roomtest::Player player(int32_t userId, uint8_t sex, const std::string& nickname = "")
    {
        roomtest::Player p;
        p.userId = userId;
        p.sex = sex;
        // An empty nickname is sent as "p" and the user id by the body encoder.
        p.nickname = nickname;
        return p;
    }
    // The own player at seat 0 and another at seat 1, in a game with the own dice 1 3 3 4 5.
    void playTwo(const roomtest::Player& own, const roomtest::Player& other)
    {
        // Takes whole player records so that a test can choose sex and nickname, which `playGame`
        // leaves at their defaults. It sends no player states (196), unlike `playGame`.
        enterRoom();
        addPlayer(own);
        addPlayer(other);
        places({ { 0, own.userId }, { 1, other.userId } });
        gameStart(100, { { own.userId, 4000, { 1, 3, 3, 4, 5 } }, { other.userId, 4000, {} } });
    }
    // Message 2: the own coins and charm as the server now counts them.
    void privateInfo(int32_t coins, int32_t charm)
    {
        // A result message alone does not stand in for this one: tests that expect the charm label
        // to change, or the store's coins to match the result, send it as well.
        deliver(2, wire::WireEncoder().i32(10).i32(coins).i32(charm).byte(0));
    }

    // ---- what the table shows
    std::string countText() const { return roomtest::countText(room()); }
    std::multiset<std::string> markers() const { return roomtest::markers(room()); }
    bool anyStamp() const
    {
        // Asks for visibility through all ancestors, because a stamp widget may exist in a seat
        // while it or something above it is hidden. One visible stamp is enough.
        for (const auto& seat : room()->seatPositions()) {
            engine::Node* view = room()->seatOf(seat.first);
            const auto* stamp = dynamic_cast<const engine::Widget*>(findByName("imgWinOrLose", view));
            if (stamp != nullptr && stamp->isVisibleWithAncestors()) {
                return true;
            }
        }
        return false;
    }
    size_t tagged(int tag) const { return roomtest::tagged(room(), tag); }
    bool levelUpShown() const { return roomtest::levelUpShown(room()); }
    // Turns the path of a played sound into its index in the sound list by comparing the end of
    // the path, since the list may hold shorter names than the path played. The first match wins
    // and -1 means no entry fits. The length test must come first, or the unsigned subtraction
    // would wrap for a path shorter than the entry.
    int effectOf(const std::string& path) const
    {
        for (int i = 0; i < MusicManager::kEffectCount; ++i) {
            const std::string file = MusicManager::soundList[i];
            if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0) {
                return i;
            }
        }
        return -1;
    }

    // Runs the clock for `seconds` and notes, with the time since the call, every effect played and
    // every change of the count, the stamps, the markers, the charm label, the level-up picture and
    // the pieces tagged on the table.
    std::vector<Event> record(double seconds, const std::function<void(double)>& at = nullptr)
    {
        // Everything read here is the starting point, so only later changes become events. The
        // markers are the exception: their set starts empty, so a marker already standing on the
        // table is noted in the first frame. The test of the game over relies on that to count a
        // marker put up by the game over itself.
        std::vector<Event> events;
        size_t plays = sound().plays().size();
        std::string count = countText();
        std::string charm = atlasText("lblCharmValue");
        bool stamps = anyStamp();
        bool levelUp = levelUpShown();
        std::multiset<std::string> shownMarkers;
        std::map<int, bool> pieces;
        for (int tag : { 203, 204, 205, 206, 207, 208, 209, 210 }) {
            pieces[tag] = tagged(tag) > 0;
        }
        double t = 0;
        while (t < seconds) {
            step();
            t += frameInterval();
            // The callback runs after the frame and before the table is read, so whatever it
            // changes at once is noted under the same time.
            if (at) {
                at(t);
            }
            // From here on the order of the checks fixes the order of events that share a frame:
            // effects, count, stamps, markers, charm, level-up, then pieces. Expected lists must
            // follow it, as in "effect 13" before "count 1". Markers come sorted from their
            // multiset, so "minus 300" precedes "plus 300".
            const auto all = sound().plays();
            for (size_t i = plays; i < all.size(); ++i) {
                if (all[i].kind == engine::RecordingSoundSystem::Kind::EffectPlay) {
                    events.push_back({ t, "effect " + std::to_string(effectOf(all[i].path)) });
                }
            }
            plays = all.size();
            if (countText() != count) {
                count = countText();
                events.push_back({ t, "count " + count });
            }
            // The flag follows both directions, but only the appearance of the stamps is an event.
            if (anyStamp() != stamps) {
                stamps = !stamps;
                if (stamps) {
                    events.push_back({ t, "stamps" });
                }
            }
            const std::multiset<std::string> now = markers();
            // Counts copies rather than names. If two equal markers stand on the table and one was
            // known, the first pass notes the second copy and adds it, and the next pass finds the
            // counts equal.
            for (const std::string& m : now) {
                if (now.count(m) > shownMarkers.count(m)) {
                    events.push_back({ t, m });
                    shownMarkers.insert(m);
                }
            }
            // Forgets markers that have gone, so the same text appearing again is a new event. It
            // walks over a copy because the set is changed inside the loop, and it erases by
            // iterator because erasing by value would drop all equal markers at once.
            for (const std::string& m : std::multiset<std::string>(shownMarkers)) {
                if (now.count(m) < shownMarkers.count(m)) {
                    shownMarkers.erase(shownMarkers.find(m));
                }
            }
            if (atlasText("lblCharmValue") != charm) {
                charm = atlasText("lblCharmValue");
                events.push_back({ t, "charm " + charm });
            }
            if (levelUpShown() && !levelUp) {
                events.push_back({ t, "level up" });
            }
            levelUp = levelUpShown();
            // Only a change from no piece to at least one is noted; further pieces with the same
            // tag add no event until the tag has been gone for a frame.
            for (auto& piece : pieces) {
                const bool present = tagged(piece.first) > 0;
                if (present && !piece.second) {
                    events.push_back({ t, "tag " + std::to_string(piece.first) });
                }
                piece.second = present;
            }
        }
        return events;
    }

    // As `record`, with the server's count of the own coins and charm (message 2) arriving 4 s in.
    std::vector<Event> recordWithPrivateInfo(double seconds, int32_t coins, int32_t charm)
    {
        return record(seconds, [this, coins, charm](double t) {
            // The time is a sum of frame intervals, so it is matched with a tolerance instead of
            // for equality. If two short frames fall inside the window the message is sent twice
            // with the same numbers. In the timelines tested, 4 s lies after the stamps and before
            // the coins fly.
            if (std::abs(t - 4.0) < 0.015) {
                privateInfo(coins, charm);
            }
        });
    }

    // Each expected event happens within a tenth of a second of its time, in this order, and no other
    // event of those kinds happens.
    static void expectTimeline(const std::vector<Event>& seen, const std::vector<Event>& expected)
    {
        // Only texts named in the expected list are compared. A second "plus 300" would therefore
        // fail the size check, while an effect the list leaves out goes unnoticed and needs its
        // own check, as the coin waves get in the test with four players.
        std::set<std::string> kinds;
        for (const Event& e : expected) {
            kinds.insert(e.what);
        }
        std::vector<Event> relevant;
        for (const Event& e : seen) {
            if (kinds.count(e.what) != 0) {
                relevant.push_back(e);
            }
        }
        // Must stop the comparison on a mismatch, since the loop below indexes both lists by the
        // same position.
        ASSERT_EQ(relevant.size(), expected.size()) << ::testing::PrintToString(relevant);
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(relevant[i].what, expected[i].what) << i;
            EXPECT_NEAR(relevant[i].time, expected[i].time, 0.1) << expected[i].what;
        }
    }
};

// ---------------------------------------------------------------- rules

TEST(TableRulesResult, MatchingDiceCountTheFaceAndTheOnesUnlessZhai)
{
    struct Case
    {
        std::vector<uint8_t> dice;
        int face;
        bool zhai;
        int matching;
    };
    const std::vector<Case> cases = {
        { { 1, 3, 3 }, 3, false, 3 },
        { { 1, 1, 6 }, 3, false, 2 },
        { { 1, 3, 3 }, 3, true, 2 },
        { { 1, 1, 6 }, 3, true, 0 },
        { { 1, 1, 2, 1, 5 }, 1, false, 3 }, // a bid on 1: each 1 counts once
        { { 1, 1, 2, 1, 5 }, 1, true, 3 },
        { { 4, 4, 4, 4, 4, 4, 4 }, 4, false, 5 }, // only five dice are on the table
    };
    // The same hands are tried with and without zhai: 1 3 3 for face 3 gives 3 when the one counts
    // and 2 under zhai.
    for (const Case& c : cases) {
        EXPECT_EQ(TableRules::countMatching(c.dice, c.face, c.zhai), c.matching)
            << ::testing::PrintToString(c.dice) << " face " << c.face << (c.zhai ? " zhai" : "");
    }
}

TEST(TableRulesResult, TheFlyTypeFollowsTheLoserAndTheWinner)
{
    // loser 0 with winner 1, 2, 3; loser 1 with 0, 2, 3; loser 2 with 0, 1, 3; loser 3 with 0, 1, 2.
    const int pairs[12][3] = { { 1, 0, 1 }, { 2, 0, 2 }, { 3, 0, 3 }, { 0, 1, 4 }, { 2, 1, 5 }, { 3, 1, 6 },
        { 0, 2, 7 }, { 1, 2, 8 }, { 3, 2, 9 }, { 0, 3, 10 }, { 1, 3, 11 }, { 2, 3, 12 } };
    // Each row is winner, loser, type. The type is three times the loser's position plus the
    // winner's rank among the other three positions, counted from 1: loser 2 and winner 3 give 3 *
    // 2 + 3 = 9.
    for (const auto& p : pairs) {
        EXPECT_EQ(TableRules::flyType(p[0], p[1], 0), p[2]) << "winner " << p[0] << " loser " << p[1];
    }
    // Equal positions, or one outside 0 to 3, yield no flight of their own, and the third argument
    // comes back unchanged.
    EXPECT_EQ(TableRules::flyType(2, 2, 7), 7);
    EXPECT_EQ(TableRules::flyType(-1, 2, 7), 7);
    EXPECT_EQ(TableRules::flyType(1, 4, 0), 0);
}

TEST(TableRulesResult, CoinsStartNearTheLoserByFlyType)
{
    struct Case
    {
        int type;
        int index;
        engine::Point start;
    };
    // From (100, 200) with draws 0.5 for x and 0.25 for y.
    const std::vector<Case> cases = {
        { 1, 0, { 155, 225 } }, { 12, 4, { 155, 225 } }, { 2, 2, { 127.5f, 225 } }, { 2, 3, { 127.5f, 175 } },
        { 3, 0, { 155, 175 } }, { 5, 0, { 155, 175 } }, { 4, 0, { 45, 175 } }, { 9, 0, { 45, 175 } },
        { 6, 2, { 72.5f, 162.5f } }, { 6, 3, { 127.5f, 162.5f } }, { 7, 1, { 72.5f, 225 } }, { 7, 4, { 72.5f, 175 } },
        { 8, 0, { 45, 225 } }, { 10, 0, { 45, 225 } }, { 11, 0, { 72.5f, 162.5f } }, { 11, 3, { 127.5f, 162.5f } },
        { 0, 3, { 100, 200 } },
    };
    // The type sets the direction and reach of the scatter around the origin. Type 1 adds up to
    // 110 to x and up to 100 to y, so the draws give 100 + 55 and 200 + 25. Types 2, 6, 7 and 11
    // also split the coins by index: for type 2 coin 2 starts at y 225 and coin 3 at 175. Type 0
    // stays on the origin.
    for (const Case& c : cases) {
        const engine::Point p = TableRules::coinStart(c.type, c.index, engine::Point(100, 200), 0.5f, 0.25f);
        EXPECT_FLOAT_EQ(p.x, c.start.x) << "type " << c.type << " coin " << c.index;
        EXPECT_FLOAT_EQ(p.y, c.start.y) << "type " << c.type << " coin " << c.index;
    }
    // The origin is raised above the loser's anchor by an amount that depends on the type: 200 for
    // type 11, but 50 for type 10.
    EXPECT_FLOAT_EQ(TableRules::coinOrigin(11, engine::Point(10, 20)).y, 220);
    EXPECT_FLOAT_EQ(TableRules::coinOrigin(10, engine::Point(10, 20)).y, 70);
}

TEST(TableRulesResult, TheCoinBagPictureFollowsTheStarAndForOneStarItsLevel)
{
    const std::vector<std::pair<std::pair<int, int>, std::string>> cases = {
        { { 1, 1 }, "daizi1_1" }, { { 1, 2 }, "daizi1_1" }, { { 1, 3 }, "daizi1_3" }, { { 1, 5 }, "daizi1_3" },
        { { 1, 6 }, "daizi1_6" }, { { 1, 8 }, "daizi1_6" }, { { 1, 9 }, "daizi1_9" }, { { 1, 10 }, "daizi1_9" },
        { { 1, 0 }, "daizi1_1" }, { { 1, 11 }, "daizi1_1" }, { { 2, 7 }, "daizi2" }, { { 3, 1 }, "daizi3" },
    };
    // For one star the cases sit on the edges of the level bands: 1 to 2, 3 to 5, 6 to 8 and 9 to
    // 10. Levels outside 1 to 10 fall back to the first picture, and the other stars ignore the
    // level.
    for (const auto& c : cases) {
        EXPECT_EQ(TableRules::bagPicture(c.first.first, c.first.second), "Animation/qiankundai/" + c.second + ".png")
            << "star " << c.first.first << " level " << c.first.second;
    }
}

TEST(TableRulesResult, TheTimelineLastsByItsCardsDrinkAndCharm)
{
    struct Case
    {
        bool zuijiu, jiunu, xijin, charm;
        float seconds;
    };
    // Two results and five counted dice: 3.1 s of counting, then 2, 0.5 and 3 s without extras.
    const std::vector<Case> cases = {
        { false, false, false, false, 8.6f },
        { false, false, false, true, 10.1f },
        { true, false, false, false, 11.6f },
        { false, true, false, false, 16.6f },
        { false, false, true, false, 10.1f },
        { true, true, true, true, 22.6f },
    };
    // The extras simply add up: charm 1.5 s, zuijiu 3, jiunu 8 and xijin 1.5. All four make 8.6 +
    // 14 = 22.6 s.
    for (const Case& c : cases) {
        TableRules::TimelineInput in;
        in.results = 2;
        in.matching = 5;
        in.zuijiu = c.zuijiu;
        in.jiunu = c.jiunu;
        in.xijin = c.xijin;
        in.charmGained = c.charm;
        EXPECT_NEAR(TableRules::timelineLength(in), c.seconds, 1e-4)
            << c.zuijiu << c.jiunu << c.xijin << c.charm;
        // The number of steps is the same for each set of flags; extras change how long the
        // timeline lasts, not how many entries it has.
        EXPECT_EQ(TableRules::resultTimeline(in).size(), 23u);
    }
}

// ---------------------------------------------------------------- a whole result

TEST_F(RoomResult, TwoPlayersWithoutCardsRunTheWholeTimeline)
{
    playGame({ kOwnId, kSecond });
    // Read before the open, which carries the new level. One level above it is what makes the
    // level-up picture due.
    const int levelBefore = store().roomPlayers[kOwnId].level;
    Open o = fiveThrees(kOwnId, kSecond);
    o.results = { { kOwnId, 4300, 20, 100, levelBefore + 1, 52, {} }, { kSecond, 3700, 45, 100, 3, 30, {} } };
    settle(o, kOwnId, kSecond, 300);
    o.charmChange = 12;
    o.drunkIncrease = 25;
    open(o);
    EXPECT_TRUE(room()->isOpenShown());
    EXPECT_EQ(store().tableState, 5);
    EXPECT_EQ(room()->result().matching, 5);
    EXPECT_EQ(room()->result().flyType, 3); // loser at 0, winner at 3

    // The expected times follow from the timeline's parts: counting ends at 3.1, the stamps hold 2
    // s until the drink at 5.1, and the coins start 0.5 s later. Eight waves follow 0.15 s apart
    // from 5.75 to 6.8. The charm and the level-up close the timeline at 8.6 + 1.5 = 10.1 s, and
    // 40 + 12 gives the charm of 52.
    const auto events = recordWithPrivateInfo(11.0, 4300, 52);
    expectTimeline(events,
        { { 0.7, "effect 13" }, { 0.7, "count 1" }, { 1.1, "effect 13" }, { 1.1, "count 2" }, { 1.5, "effect 13" },
            { 1.5, "count 3" }, { 1.9, "effect 13" }, { 1.9, "count 4" }, { 2.3, "effect 13" }, { 2.3, "count 5" },
            { 3.1, "effect 16" }, { 3.1, "stamps" }, { 5.1, "drunk 25" }, { 5.75, "effect 33" }, { 5.9, "effect 33" },
            { 6.05, "effect 33" }, { 6.2, "effect 33" }, { 6.35, "effect 33" }, { 6.5, "effect 33" },
            { 6.65, "effect 33" }, { 6.8, "effect 33" }, { 7.95, "minus 300" }, { 7.95, "plus 300" },
            { 10.1, "charm 52" }, { 10.1, "level up" } });
    // The own seat shows the store's coins once the coins have flown.
    EXPECT_EQ(room()->seatOf(kOwnId)->shownCoins(), 4300);
    // The won charm flew to the charm label.
    engine::Widget* pane = findWidget("PaneJinbei");
    EXPECT_EQ(pane->getPosition().x, 135);
    EXPECT_EQ(pane->getPosition().y, 530);
}

TEST_F(RoomResult, FourPlayersAndAnOwnLossWithoutALevelUp)
{
    playGame({ kOwnId, kSecond, kThird, kFourth });
    // The own dice are those of the game's start: 1 counts for 2.
    Open o = anOpen(kThird, kOwnId, 6, 2,
        { { kOwnId, { 1, 3, 3, 4, 5 } }, { kSecond, { 1, 6, 6, 6, 6 } }, { kThird, { 3, 3, 3, 3, 3 } },
            { kFourth, { 2, 1, 4, 4, 4 } } });
    o.results = { { kOwnId, 3800, 40, 100, 3, 32, {} }, { kSecond, 4000, 0, 100, 3, 40, {} },
        { kThird, 4200, 0, 100, 3, 48, {} }, { kFourth, 4000, 0, 100, 3, 40, {} } };
    settle(o, kThird, kOwnId, 200);
    o.charmChange = 8;
    o.drunkIncrease = 20;
    open(o);
    // Four dice match the bid of six twos: one each from the own and the second hand, none from
    // the third and two from the fourth. The message names the own player as the loser, which is
    // outcome 2.
    EXPECT_EQ(room()->result().ownOutcome, 2);
    EXPECT_EQ(room()->result().flyType, 11); // loser at 3, winner at 1

    // Two more results delay the first count by 0.6 s against the game of two, and one die fewer
    // saves 0.4 s, so the stamps and all that follows come 0.2 s later than there.
    const auto events = recordWithPrivateInfo(11.5, 3800, 32);
    expectTimeline(events,
        { { 1.3, "count 1" }, { 1.7, "count 2" }, { 2.1, "count 3" }, { 2.5, "count 4" }, { 3.3, "effect 17" },
            { 3.3, "stamps" }, { 5.3, "drunk 20" }, { 8.15, "minus 200" }, { 8.15, "plus 200" },
            { 10.3, "charm 32" } });
    // Counted instead of timed: the expected list above does not name effect 33, so
    // `expectTimeline` passes over the waves.
    size_t waves = 0;
    for (const Event& e : events) {
        waves += e.what == "effect 33" ? 1 : 0;
    }
    EXPECT_EQ(waves, 8u);
    for (const Event& e : events) {
        EXPECT_NE(e.what, "level up");
    }
    // The lost charm flew from the charm label to the middle and faded there.
    runSeconds(0.5);
    engine::Widget* pane = findWidget("PaneJinbei");
    EXPECT_EQ(pane->getPosition().x, 520);
    EXPECT_EQ(pane->getPosition().y, 365);
    EXPECT_EQ(pane->getOpacity(), 0);
    EXPECT_EQ(findWidgetAs<engine::ImageView>("imgSign")->picture(), "ui/room_jian.png");
}

TEST_F(RoomResult, TheCoinsOfAWaveStartAtTheirDrawnPointsNearTheLoser)
{
    playGame({ kOwnId, kSecond });
    Open o = anOpen(kOwnId, kSecond, 2, 6, { { kOwnId, { 1, 3, 3, 4, 5 } }, { kSecond, { 2, 2, 2, 2, 2 } } });
    o.results = { { kOwnId, 4100, 0, 100, 3, 40, {} }, { kSecond, 3900, 10, 100, 3, 40, {} } };
    settle(o, kSecond, kOwnId, 100);
    open(o);
    ASSERT_EQ(room()->result().flyType, 10); // loser at 3, winner at 0
    // Every draw is 0.5: x0 - 110 r, y0 + 100 r from the own seat's anchor + (55, 50).
    scriptRandom({ 0x80000000u });
    const engine::Point anchor = PlayerLayer::seatPlace(3).anchor;
    // Stops at the first frame with coins, while they still stand on their starting points. The
    // limit of 400 frames ends the loop if no coin appears, and the check after it then fails.
    for (int guard = 0; guard < 400 && tagged(RoomLayer::kCoinTag) == 0; ++guard) {
        step();
    }
    ASSERT_EQ(tagged(RoomLayer::kCoinTag), 2u);
    for (engine::Node* child : room()->children()) {
        if (child->getTag() == RoomLayer::kCoinTag) {
            // The first 55 leads from the anchor to the origin; the second is the drawn distance,
            // 110 * 0.5.
            EXPECT_NEAR(child->getPosition().x, anchor.x + 55 - 55, 0.01);
            // Again origin first, then the draw: 50 above the anchor for type 10, and 100 * 0.5.
            EXPECT_NEAR(child->getPosition().y, anchor.y + 50 + 50, 0.01);
        }
    }
}

// ---------------------------------------------------------------- game over

TEST_F(RoomResult, AGameOverCutsTheTimelineShowsTheRestOnceAndLeavesNoPiece)
{
    struct Case
    {
        const char* name;
        double after; // seconds after the open
        bool ownWins;
        std::vector<int> presentBefore; // pieces on the table when the game ends
    };
    // With zuijiu and xijin of the own player and fangyu of the other: counting to 3.1, the bottle at 6.1,
    // the coin bag at 9.6 and the flight from 10.1.
    const std::vector<Case> cases = {
        { "before the count", 0.05, true, {} },
        { "while the bottle flies", 6.4, false, { 203 } },
        { "during the coin flight", 10.6, true, { 207, 208, 209, 210, 211 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty catalogue, so the cards of the case before are not added
        // twice.
        GameResManager::destoryInstance();
        addCard(kXijinCard, RoomLayer::kXijinType, 2, 3);
        addCard(kZuijiuCard, RoomLayer::kZuijiuType, 1, 1);
        addCard(kFangyuCard, RoomLayer::kFangyuType, 1, 1);
        playGame({ kOwnId, kSecond });
        const int32_t winner = c.ownWins ? kOwnId : kSecond;
        const int32_t loser = c.ownWins ? kSecond : kOwnId;
        Open o = fiveThrees(kOwnId, kSecond);
        o.results = { { kOwnId, 4100, 20, 100, 3, 40, { kXijinCard, kZuijiuCard } },
            { kSecond, 3900, 30, 100, 3, 40, { kFangyuCard } } };
        settle(o, winner, loser, 150);
        o.charmChange = 6;
        o.drunkIncrease = 15;
        open(o);
        // The owner number goes with the player who brought the card, whoever wins: 1 for the own
        // player's zuijiu and 2 for the second player's fangyu, in the cases with an own loss too.
        ASSERT_EQ(room()->cardUse(RoomLayer::kZuijiuType).owner, 1);
        ASSERT_EQ(room()->cardUse(RoomLayer::kFangyuType).owner, 2);
        runSeconds(c.after);
        for (int tag : c.presentBefore) {
            EXPECT_GT(tagged(tag), 0u) << "tag " << tag << " before the game over";
        }
        // Fetched before the game over, so the checks after it look at the same widget: the bar
        // must take touches and have its plain colour again.
        engine::Widget* bar = room()->mainTree()->childByTag(RoomLayer::kBarTag);
        ASSERT_NE(bar, nullptr);

        gameOver();
        for (int tag : { 203, 204, 206, 207, 208, 209, 210, 211 }) {
            EXPECT_EQ(tagged(tag), 0u) << "tag " << tag;
        }
        EXPECT_TRUE(bar->isTouchEnabled());
        EXPECT_EQ(bar->getColor(), engine::Color3B(255, 255, 255));
        EXPECT_FALSE(room()->countPanel()->isVisible());

        // The rest of the flight, and long after: the own coin change was shown exactly once.
        const std::string own = (c.ownWins ? "plus " : "minus ") + std::string("150");
        // Recording starts only after the game over, yet a marker the game over has already put up
        // is still counted, because `record` begins with no known markers. None can have been
        // shown earlier: in the latest case the flight is 0.5 s old, and the values need more than
        // 2 s.
        const auto events = record(12.0);
        size_t shown = 0;
        for (const Event& e : events) {
            shown += e.what == own ? 1 : 0;
        }
        EXPECT_EQ(shown, 1u) << ::testing::PrintToString(events);
        EXPECT_EQ(tagged(RoomLayer::kBuyCoinTag), 0u);
        leaveTable();
    }
}

TEST_F(RoomResult, TheLateDrunkMarkerOnlyFollowsAnOwnLossWhoseDrinkWasNotShown)
{
    struct Case
    {
        bool ownLoses;
        double after;
        bool lateMarker;
    };
    // With two results and five matching dice the drink is shown at 5.1 s, so 0.5 lies before it
    // and 5.5 after it.
    const std::vector<Case> cases = { { true, 0.5, true }, { false, 0.5, false }, { true, 5.5, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.ownLoses ? "own loss" : "own win") << " after " << c.after);
        playGame({ kOwnId, kSecond });
        Open o = fiveThrees(kOwnId, kSecond);
        o.results = { { kOwnId, 4000, 20, 100, 3, 40, {} }, { kSecond, 4000, 30, 100, 3, 40, {} } };
        o.winner = c.ownLoses ? kSecond : kOwnId;
        o.loser = c.ownLoses ? kOwnId : kSecond;
        o.drunkIncrease = 15;
        open(o);
        runSeconds(c.after);
        // The marker is compared with the count just before the game over, because in the last
        // case one may still be standing from the timeline.
        const size_t before = tagged(RoomLayer::kDrunkMarkerTag);
        gameOver();
        EXPECT_EQ(tagged(RoomLayer::kDrunkMarkerTag), before + (c.lateMarker ? 1 : 0));
        leaveTable();
    }
}

TEST_F(RoomResult, TheBuyCoinOfferFollowsAnOwnShortfallOnceAtATime)
{
    struct Case
    {
        const char* name;
        int32_t entryFee; // the own coins are 4000
        bool zeroFreeCoins; // 240 said no free coins are left
        double gameOverAfter; // 0: the timeline runs to its end
        size_t offers;
    };
    // Two players without cards: the coins fly from 5.6 s and their values show at 7.95 s.
    const std::vector<Case> cases = {
        { "coins below the fee", 5000, false, 0, 1 },
        { "coins at the fee", 4000, false, 0, 0 },
        { "no free coins left", 5000, true, 0, 0 },
        { "a game over during the flight", 5000, false, 6.2, 1 },
        { "a game over before the count", 5000, false, 0.05, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playGame({ kOwnId, kSecond });
        store().hallInfo.entryFee = c.entryFee;
        // Cleared for each case, since message 240 in the third case would otherwise suppress the
        // offer in the cases after it.
        store().zeroHappyCoin = false;
        if (c.zeroFreeCoins) {
            deliver(240, wire::WireEncoder().byte(0).byte(0).i32(0));
        }
        // Plants a waiting free-coins offer to see whether the purchase offer uses it up. It is
        // set after the room was entered, because an offer waiting at entry opens its own notice.
        store().happyCoinByte = 2;
        Open o = fiveThrees(kSecond, kOwnId);
        // The row says 3700, but no message 2 follows, so the store's own coins stay at the 4000
        // of the start. That is why a fee of 4000 is no shortfall.
        o.results = { { kOwnId, 3700, 20, 100, 3, 40, {} }, { kSecond, 4300, 0, 100, 3, 40, {} } };
        settle(o, kSecond, kOwnId, 300);
        open(o);
        // The busy indicator outlasts the run in the cases without an offer, so where it is gone
        // the offer has removed it.
        scene()->loadStart(true, 30);
        if (c.gameOverAfter > 0) {
            runSeconds(c.gameOverAfter);
            gameOver();
        }
        // Long enough for either path: the rest of the timeline, or what a game over leaves to be
        // shown.
        runSeconds(12.0);
        EXPECT_EQ(tagged(RoomLayer::kBuyCoinTag), c.offers);
        if (c.offers != 0) {
            EXPECT_EQ(room()->getChildByTag(RoomLayer::kBuyCoinTag)->getZOrder(), RoomLayer::kBuyCoinZ);
            EXPECT_EQ(store().happyCoinByte, -1);
            EXPECT_EQ(scene()->getLoadingLayer(), nullptr) << "the busy indicator goes with the offer";

            // The next result while the offer is still open adds no second one.
            open(o);
            runSeconds(12.0);
            EXPECT_EQ(tagged(RoomLayer::kBuyCoinTag), 1u);
        } else {
            EXPECT_EQ(store().happyCoinByte, 2);
            EXPECT_NE(scene()->getLoadingLayer(), nullptr);
        }
        leaveTable();
    }
}

TEST_F(RoomResult, TheOpenStampSpeaksWithTheOpenersVoice)
{
    struct Case
    {
        const char* name;
        uint8_t openerSex;
        uint8_t openedSex;
        bool grab;
        bool openerRecord; // the store still knows the opener
        int voice;
    };
    // The opened player has the opposite sex in the first four cases, so taking the voice from the
    // wrong seat would fail. A forgotten opener was entered as a man, yet speaks with voice 15,
    // the one a woman gets: without a record the sex is not known.
    const std::vector<Case> cases = {
        { "a man opens a woman", 1, 0, false, true, 14 },
        { "a woman opens a man", 0, 1, false, true, 15 },
        { "a man grabs the open", 1, 0, true, true, 19 },
        { "a woman grabs the open", 0, 1, true, true, 20 },
        { "an opener the store forgot", 1, 1, false, false, 15 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playTwo(player(kOwnId, c.openedSex), player(kSecond, c.openerSex));
        if (!c.openerRecord) {
            store().roomPlayers.erase(kSecond);
        }
        Open o = fiveThrees(kSecond, kOwnId);
        o.grab = c.grab;
        o.winner = kSecond;
        o.loser = kOwnId;
        // Clears the plays made while the table was set up, so only those of the open are counted.
        sound().clearLog();
        open(o);
        std::vector<int> voices;
        // Collects the plays of all four voices, so a second voice or a repeated one fails as well
        // as a wrong one.
        for (int effect : { 14, 15, 19, 20 }) {
            for (int n = effectPlays(effect); n > 0; --n) {
                voices.push_back(effect);
            }
        }
        EXPECT_EQ(voices, std::vector<int> { c.voice });
        // The stamp stands on the opener's seat.
        EXPECT_NE(findByName(c.grab ? "imgGrabOpen" : "imgOpen", room()->seatOf(kSecond)), nullptr);
        leaveTable();
    }
}

// ---------------------------------------------------------------- other results

TEST_F(RoomResult, AFirstResultWithoutTheLosersSeatSkipsWhatStandsOnIt)
{
    playGame({ kOwnId, kSecond });
    Open o = anOpen(kOwnId, kSecond, 5, 3, { { kOwnId, { 1, 3, 3, 4, 5 } } });
    o.results = { { kOwnId, 4200, 20, 100, 3, 40, {} } };
    settle(o, kOwnId, 9009, 200); // the loser left the table before the result
    o.drunkIncrease = 10;
    open(o);
    // A loser without a seat has position -1, which gives no fly type. The waves, the drink and
    // the minus marker are then left out, while the rest of the timeline runs on.
    EXPECT_EQ(room()->result().loserPos, -1);
    EXPECT_EQ(room()->result().flyType, 0);
    const auto events = record(10.0);
    for (const Event& e : events) {
        EXPECT_NE(e.what, "effect 33");
        EXPECT_EQ(e.what.find("drunk"), std::string::npos);
        EXPECT_EQ(e.what.find("minus"), std::string::npos);
    }
    EXPECT_EQ(tagged(RoomLayer::kCoinTag), 0u);
    // The winner's coin change is still shown once the flight's time is over.
    bool plus = false;
    for (const Event& e : events) {
        plus = plus || e.what == "plus 200";
    }
    EXPECT_TRUE(plus);
}

TEST_F(RoomResult, ARefusedOpenOnlyShowsTheGrabOpenNoticeWithTheFactorysName)
{
    for (bool factory : { false, true }) {
        SCOPED_TRACE(factory ? "with the factory" : "without the factory");
        // Drops the factory's row along with the cards, so neither pass depends on what was there
        // before.
        GameResManager::destoryInstance();
        if (factory) {
            auto* row = new BuildInfo();
            row->setBuildTypeId(3);
            row->setLevel(1);
            row->setName("Workshop");
            GameResManager::getInstance()->addBuildInfo(RecordRef<BuildInfo>(row));
            // The catalogue row only describes the building. Message 48 names the same type 3 and
            // level 1 as the player's own, and the assertion after it makes sure the two have met.
            deliver(48, wire::WireEncoder().records32({ wire::WireEncoder().i32(3).i32(1).i32(0) }));
            ASSERT_NE(GameResManager::getInstance()->getCardFactory(), nullptr);
        }
        playGame({ kOwnId, kSecond });
        // A server text that looks like a format is never used as one.
        deliverPumped(211, wire::WireEncoder().boolean(false).str("%s%s%n"));
        engine::Node* notice = scene()->getChildByTag(BaseScene::kNoticeTag);
        ASSERT_NE(notice, nullptr);
        const engine::Node* label = findNode([](const engine::Node* n) { return !textOf(n).empty(); }, notice);
        ASSERT_NE(label, nullptr);
        // The name comes from the factory and not from the text in the message; without a factory
        // it is empty, which leaves the leading blank.
        EXPECT_EQ(textOf(label), factory ? "Workshop qiangkai" : " qiangkai");
        EXPECT_TRUE(room()->isOpenShown());
        EXPECT_EQ(tagged(RoomLayer::kCoinTag), 0u);
        EXPECT_FALSE(room()->countPanel()->isVisible());
        // In a game of two the first die is counted 0.7 s after an accepted open, so after a full
        // second a count would have begun.
        runSeconds(1.0);
        EXPECT_FALSE(room()->countPanel()->isVisible());
        leaveTable();
    }
}

TEST_F(RoomResult, ADeadDrunkLoserGetsTheOverlayUntilThePlayersAreUpdated)
{
    for (int32_t loserSex : { 0, 1 }) {
        SCOPED_TRACE(::testing::Message() << "loser sex " << loserSex);
        registerPicture("Animation/jiunu/jiunu11.png", engine::Size(80, 80));
        registerPicture("Animation/jiunu/jiunu12.png", engine::Size(80, 80));
        registerPicture("Animation/jiunu/jiunu13.png", engine::Size(80, 80));
        playTwo(player(kOwnId, 1, "me"), player(kSecond, static_cast<uint8_t>(loserSex), "drinker"));
        Open o = fiveThrees(kOwnId, kSecond);
        o.results = { { kOwnId, 4200, 20, 100, 3, 40, {} }, { kSecond, 3800, 100, 100, 3, 40, {} } };
        settle(o, kOwnId, kSecond, 200);
        o.charmChange = 4;
        o.jiunu = true;
        o.drunkIncrease = 30;
        open(o);
        // The voice follows the loser's sex: 32 for a man and 31 for a woman.
        const int drunkVoice = loserSex != 0 ? 32 : 31;
        const int before = effectPlays(drunkVoice);
        // The overlay opens shortly after 7 s, so this stops just behind its start. The remaining
        // time of the drinking pictures is checked against that below.
        runSeconds(7.2);
        auto* overlay = dynamic_cast<RoomJiunuLayer*>(room()->getChildByTag(RoomLayer::kJiunuTag));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(effectPlays(drunkVoice), before + 1);
        EXPECT_EQ(overlay->getTouchPriority(), RoomJiunuLayer::kTouchPriority);
        const auto* group = dynamic_cast<const engine::WidgetGroup*>(overlay->layout());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->findWidgetAs<engine::LabelWidget>("lblWiner")->text(), "me");
        EXPECT_EQ(group->findWidgetAs<engine::LabelWidget>("lblLoser")->text(), "drinker");
        EXPECT_EQ(group->findWidgetAs<engine::AtlasLabelWidget>("lblJinbei")->stringValue(), "4");
        // The winner's sex picks the drinking pictures; six rounds of three 0.4 s pictures.
        const engine::Node* drinking = nullptr;
        for (engine::Node* child : overlay->children()) {
            // The comparison at position 0 is a prefix test that fits all three pictures, jiunu11
            // to jiunu13, so it does not matter which one is showing.
            if (pictureOf(child).rfind("Animation/jiunu/jiunu1", 0) == 0) {
                drinking = child;
            }
        }
        ASSERT_NE(drinking, nullptr);
        const std::string actions = dumpActions(drinking);
        const size_t at = actions.find("left=");
        ASSERT_NE(at, std::string::npos) << actions;
        // Skips the five characters of "left=" and reads the number up to the first character that
        // is not part of it.
        const double left = std::atof(actions.c_str() + at + 5);
        // Six rounds of three 0.4 s pictures last 7.2 s, and less than 0.2 s of that may have
        // passed.
        EXPECT_GT(left, 7.0) << actions;
        EXPECT_LE(left, 7.2) << actions;
        // The overlay swallows a tap on the table below it.
        const TouchReport tapReport = tap(engine::Point(480, 320));
        EXPECT_TRUE(tapReport.claimedBy(overlay));
        // The player update six seconds later removes it.
        runSeconds(5.8);
        EXPECT_NE(room()->getChildByTag(RoomLayer::kJiunuTag), nullptr);
        runSeconds(0.4);
        EXPECT_EQ(room()->getChildByTag(RoomLayer::kJiunuTag), nullptr);
        leaveTable();
    }
}

} // namespace
