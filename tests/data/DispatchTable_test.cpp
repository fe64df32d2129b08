// Every answer the client reads, through the dispatcher: what the stores hold afterwards, which
// notifications go out in which order with which number, what the store held while each was
// delivered, and what reached the screens, the platform layer and the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DispatchFixture.h"
#include "data/AccountRegisterDelegate.h"
#include "engine/Log.h"
#include "engine/UserDefaults.h"
#include "framework/FuncHelper.h"
#include "net/ConnManager.h"

using namespace dispatchtest;
using wire::WireEncoder;

namespace {

// ---------------------------------------------------------------- fixture bodies

WireEncoder factoryList(const std::vector<std::pair<int32_t, int32_t>>& entries)
{
    // A 32-bit count, then two numbers for each entry, so that the list can be appended behind
    // other fields. The list { { 101, 3 } } becomes 1, 101, 3, and an empty vector becomes a
    // single 0.
    WireEncoder e;
    e.i32(static_cast<int32_t>(entries.size()));
    for (const auto& entry : entries) {
        e.i32(entry.first).i32(entry.second);
    }
    return e;
}

// The calls follow the order and width of the answer's fields, here and in the builders below; a
// byte written as i32 would shift everything that is read after it. The case writes the three
// numbers in front of the rows, and the middle one is the number of rows appended: Friends sends
// -7, 1, -8 and then one row.
WireEncoder friendRow(int32_t userId)
{
    return WireEncoder()
        .i32(userId).str("f.png").str("Fay").i32(9).str("Mate").i32(321).i32(41).i32(42).byte(3).i32(1500).byte(7)
        .i32('f').i32(43).str("today");
}

// The rank also sets the second number, so the two rows of the Rankings case start with 1/501 and
// 2/502 and differ from each other. That case writes the row count 2 between two zeros in front of
// them.
WireEncoder topRow(int32_t rank)
{
    return WireEncoder()
        .i32(rank).i32(500 + rank).str("t.png").str("Top").i32(12).str("Admiral").i32(-1).i32(-2).byte(4).i32('m')
        .i32(-3).i32(-4).i32(9000).f64(1234.5);
}

// Takes no argument, since the one case that uses it sends a single row. Its body closes with a
// second, empty record list, so a slaves count of 1 comes from the first list alone.
WireEncoder slaveRow()
{
    return WireEncoder()
        .i32(-1).str("s.png").str("Sam").i32(61).i32(8).str("Deckhand").i32(62).i32(63).byte(2).i32(999)
        .boolean(true).i32(1).i32(640).i32(65).str("txt").str("09:10:11").i32(66).i32(67).byte(68).i32(69);
}

// Sent by the StageChart case as two rows behind 5, 2 and 6, where 2 is the row count. The case
// sets pageCounter to 0 first and expects both rows in stageChartRows.
WireEncoder chartRow(int32_t rank)
{
    return WireEncoder()
        .i32(rank).i32(500 + rank).str("p.png").str("Nick").i32(12).str("Brewer").i32(0).i32(0).byte(3).i32(1)
        .i32(0).i32(0).i32(880).f64(12.0);
}

// UnreadSummaries sends one of these with partner 11 and type 0. It expects one entry in
// serverSummaries and one in the inbox, both already there when the first of its two notifications
// goes out.
WireEncoder summary(int32_t partner, int32_t type)
{
    return WireEncoder().i32(partner).byte(0).str("Ann").str("ann.png").str("12:30:05").str("hi").i32(type).i32(2);
}

// One mission (no stage) with the given state, without progress or prizes.
WireEncoder task(int32_t taskId, int32_t state)
{
    // The state is the seventh field. CurrentTasks sends task 7 with state 0 and task 8 with state
    // 1, and expects two current tasks but only one finished task, so the state decides what
    // counts as finished.
    return WireEncoder().i32(taskId).i32(taskId * 10).str("Win").str("games").i32(5).i32(0).i32(state).i32(0).i32(0);
}

// ShopGoods sends items 31 and 32 behind a byte 0 and expects two entries in diamondOffers and two
// in currentShopOffers, so one answer has to fill both lists.
WireEncoder shopItem(int32_t offerId)
{
    return WireEncoder()
        .i32(offerId).byte(1).byte(9).i32(-1).str("shop/d1.png").str("60 diamonds").str("x").str("a pile").f64(6.0);
}

// Only the user id varies, as it is the key the PlayerEnters case looks up: the count under 601
// has to go from 0 to 1 before the notification is sent.
WireEncoder playerEnter(int32_t userId)
{
    return WireEncoder()
        .i32(userId).byte('f').str("Eve").str("eve.png").i32(20).byte(6).i32(40).i32(41000).i32(420).byte(43)
        .i32(44).i32(100).i32(45).str("s1").str("s2").byte(46).str("s3").i32(47).str("unused").i32(48)
        .boolean(true).i32(49).byte(50).boolean(false).i32(51).byte(52).boolean(true);
}

WireEncoder roomCreate(uint8_t result)
{
    WireEncoder e;
    e.byte(result).i32(901).i32(50).i32(3).i32(4).i32(5).i32(6);
    // Only result 0 carries the three closing fields, with the room name among them; a refusal
    // ends after the sixth number. The refusal still names room 901, and the cases with results 10
    // and 11 expect roomId to stay 0, so that number must not reach the store.
    if (result == 0) {
        e.i32(7).str("Deck 1").i32(8);
    }
    return e;
}

// ---------------------------------------------------------------- probes

template <typename... T>
std::string fields(const T&... values)
{
    // A space follows each value, the last one too, so expected texts end in a space and an empty
    // string shows as its bare space: two empty strings read as two spaces. Flags print as 1 or 0.
    // Probes cast byte-sized fields such as loginResult to int, because a stream would print them
    // as characters.
    std::ostringstream out;
    ((out << values << ' '), ...);
    return out.str();
}

// Fetched anew on each call, because the stores are reset between tests and a kept reference would
// then point at a destroyed object.
GameResManager& buildings() { return *GameResManager::getInstance(); }

// Reads back what was saved for the player. As the GuestAccount case shows, index 3 gives the
// account, 4 the nickname and 5 the password.
std::string playerData(int index)
{
    return FuncHelper::getPlayerData(index);
}

// ---------------------------------------------------------------- the table

constexpr int kOwnId = 70001;
// Horn and leave answers are handled differently for the own player and for others, so those cases
// send one id or the other and expect different results.
constexpr int kOtherId = 602;

struct Post
{
    std::string name;
    // The number the notification carries in place of an object, as intFromObject() reads it back:
    // 1 for an accepted account check, -2 for the PayMoney result, or the id of the player who
    // left. Where the answer has nothing to pass on it is 0.
    intptr_t object;
    // What the probe reads while this notification is delivered, when not the final reading.
    const char* held = nullptr;
};

// One answer with its fixture body and everything it must do.
struct Case
{
    // Also becomes part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands. The test body picks the registration
    // case by this text, so renaming that case means changing both places.
    std::string name;
    int id = 0;
    WireEncoder body;
    // Runs before the probe's first reading, so whatever it sets counts as the state before the
    // answer and not as a change made by it.
    std::function<void(DataManager&)> prepare;
    // Reads the store fields the answer changes; none when it changes no store field.
    std::function<std::string(DataManager&)> probe;
    // The exact text the probe must give once the answer has been handled, closing space included.
    // It is not looked at when the case has no probe.
    std::string after;
    // The complete list, in order. When it is empty, nothing may be announced at all; it does not
    // mean that announcements are ignored.
    std::vector<Post> posts;
    Effects effects; // screens, platform layer and requests, in order
    // Set where the notification goes out while the store still holds the old values. The reading
    // at delivery is then compared with the text taken before the answer.
    bool announcedBeforeChange = false;
    // Turns the check before delivery around: the probe must already read the expected text,
    // whereas in other cases it must still differ from it.
    bool keepsTheStore = false;
    // Set for answers that end up in the room queue. The test then pops one message and compares
    // its id with the id delivered.
    bool queued = false;

    // This and the setters below return the case itself, so that a row can be written as one chain
    // on the temporary from answer(). The row is copied into the list before that temporary ends,
    // so no reference is left behind.
    Case& given(std::function<void(DataManager&)> f)
    {
        prepare = std::move(f);
        return *this;
    }
    // Takes the probe together with its expected text, so that a row cannot give one and forget
    // the other.
    Case& reads(std::function<std::string(DataManager&)> f, std::string expected)
    {
        probe = std::move(f);
        after = std::move(expected);
        return *this;
    }
    Case& announces(std::vector<Post> list)
    {
        posts = std::move(list);
        return *this;
    }
    // Without this call the list stays empty, and then any screen, platform or request call
    // recorded during delivery fails the case.
    Case& does(Effects list)
    {
        effects = std::move(list);
        return *this;
    }
    Case& beforeTheChange()
    {
        announcedBeforeChange = true;
        return *this;
    }
    // The probe reads the same before and after.
    Case& changesNothing()
    {
        keepsTheStore = true;
        return *this;
    }
};

// Fills in the minimum and leaves the rest at defaults that demand silence. UserExit adds nothing
// to it, so it passes only when the answer causes no notification and no effect.
Case answer(std::string name, int id, WireEncoder body)
{
    Case c;
    c.name = std::move(name);
    c.id = id;
    c.body = std::move(body);
    return c;
}

// GoogleTest finds this function through the namespace of Case and prints the name when a case
// fails. Without it the report would show the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// In fresh stores the own user id is 0, so cases whose outcome depends on whose answer it is have
// to set it first.
void ownPlayer(DataManager& d) { d.self.userId = kOwnId; }

// Builds the whole table anew on each call, once for the test parameters and once for the coverage
// test. The parameters are made before any fixture is set up, so a row may touch the stores only
// inside its lambdas, which run during the test.
std::vector<Case> cases()
{
    // Runs parallel to queuedBodies: the loop at the end takes both by the same index, so an id
    // added here needs its body at the same position there. Id 213, for instance, stands at index
    // 12 and gets the empty body.
    const std::vector<int> queued = { 8, 107, 195, 196, 198, 199, 202, 208, 209, 210, 211, 212, 213, 454 };
    const std::vector<WireEncoder> queuedBodies = {
        WireEncoder().i32(707).i32(3).i32(20).i32(100),
        WireEncoder().byte(1).byte(2),
        WireEncoder().records8({ WireEncoder().i32(0).i32(501) }),
        WireEncoder().records32({ WireEncoder().i32(604).byte(2) }),
        WireEncoder().records8({ WireEncoder().i32(0).i32(501) }),
        WireEncoder().boolean(true),
        WireEncoder().boolean(false),
        WireEncoder().i32(100).records32({}),
        WireEncoder().byte(3).byte(4),
        WireEncoder().i32(703).i32(-1).byte(4).byte(6).boolean(true),
        WireEncoder().boolean(false).str("not your turn"),
        WireEncoder().i32(706).i32(-1).str("gg"),
        WireEncoder(),
        WireEncoder().i32(603).byte(1),
    };
    // Fresh stores have no room messages, so the reading goes from 0 to 1 when the delivered
    // answer is queued once.
    const auto queueProbe = [](DataManager& d) { return fields(d.roomMessageCount()); };

    // Rows that share an id show different branches of one answer. For id 1, result 1 brings 70001
    // and Nick into the store, while the refusal's body ends after its result byte 2 and leaves
    // userId at 0; both announce EVENT_ACK_LOGIN_ACK. For id 4, an empty password means that
    // neither the account nor the nickname is saved, yet the notification still goes out.
    std::vector<Case> list = {
        answer("PasswordChanged", 0, WireEncoder().str("acc").str("newpw").str("Nick").byte('f').str("p1.png").strings8({ "a.png" }))
            .reads([](DataManager& d) { return fields(d.self.account, d.self.nickname, d.self.portrait); }, "acc Nick p1.png ")
            .announces({ { "EVENT_ACK_USER_UPDATE", 0 }, { "EVENT_USER_UPDATE_NOTIFY_LOGIN", 0 } }),
        answer("LoginOk", 1, WireEncoder().byte(1).i32(kOwnId).str("Nick").str("hi").byte('m').i32(11).i32(12).byte(1).byte(0).byte(1))
            .reads([](DataManager& d) { return fields(int(d.loginResult), d.self.userId, d.self.nickname); }, "1 70001 Nick ")
            .announces({ { "EVENT_ACK_LOGIN_ACK", 0 } }),
        answer("LoginRefusedKeepsOnlyTheResult", 1, WireEncoder().byte(2))
            .reads([](DataManager& d) { return fields(int(d.loginResult), d.self.userId); }, "2 0 ")
            .announces({ { "EVENT_ACK_LOGIN_ACK", 0 } }),
        answer("Money", 2, WireEncoder().i32(30).i32(5000).i32(77).byte(1))
            .reads([](DataManager& d) { return fields(d.self.diamonds, d.self.coins, d.self.charm); }, "30 5000 77 ")
            .announces({ { "EVENT_ACK_UPDATE_PRIVATE_INFO", 0 } }),
        answer("BaseData", 3, baseData())
            .reads([](DataManager& d) { return fields(d.self.level, d.self.levelTitle, d.propBag[3]); }, "7 Captain 9 ")
            .announces({ { "EVENT_ACK_UPDATE_BASE_INFO", 0 }, { "EVENT_USER_UPDATE_NOTIFY_LOGIN", 0 },
            { "EVENT_ACK_UPDATE_BASE_INFO_PROFILE", 0 } }),
        answer("GuestAccount", 4, WireEncoder().str("g123").str("pw-secret").str("Guest 7").byte(9))
            .reads([](DataManager&) { return fields(playerData(3), playerData(5), playerData(4)); }, "g123 pw-secret Guest 7 ")
            .announces({ { "EVENT_ACK_USER_TEMP", 0 } }),
        answer("GuestAccountWithoutPasswordStoresNothing", 4, WireEncoder().str("g123").str("").str("Guest 7").byte(9))
            .reads([](DataManager&) { return fields(playerData(3), playerData(4)); }, "  ")
            .announces({ { "EVENT_ACK_USER_TEMP", 0 } })
            .changesNothing(),
        answer("Ping", 7, WireEncoder())
            .announces({ { "EVENT_ACK_PING_ACK", 0 } }),
        answer("LoginAward", 9, WireEncoder().i32(kOwnId).i32(3))
            .reads([](DataManager& d) { return fields(d.self.userId); }, "70001 ")
            .announces({ { "EVENT_ACK_LOGIN_AWARD", 0 } }),
        answer("AccountCheck", 13, WireEncoder().boolean(true))
            .announces({ { "EVENT_ACK_USER_ACCOUNT_CHECK", 1 } }),
        answer("PictureReport", 21, WireEncoder().boolean(true))
            .announces({ { "EVENT_ACK_USER_REPORT_PIC", 1 } }),
        answer("BuildingList", 48, WireEncoder().i32(1).i32(1).i32(4).i32(0))
            .reads([](DataManager&) { return fields(buildings().getUserBuildList().size()); }, "1 ")
            .announces({ { "EVENT_ACK_USER_BUILD_INFO", 0 } }),
        answer("BuildingUpgrade", 49, WireEncoder().i32(9).i32(1).i32(1800).str("started"))
            .reads([](DataManager& d) { return fields(d.buildResult, d.buildSecondsLeft, d.buildMessage); }, "1 1800 started ")
            .announces({ { "EVENT_ACK_USER_BUILD_UPDATE", 0 } }),
        answer("BuildingCheck", 50, WireEncoder().i32(9).i32(1).i32(20))
            .reads([](DataManager& d) { return fields(d.buildResult, d.buildSecondsLeft); }, "1 20 ")
            .announces({ { "EVENT_ACK_USER_BUILD_CHECK", 0 } }),
        answer("BuildingQuick", 51, WireEncoder().i32(9).i32(2).i32(17))
            .reads([](DataManager& d) { return fields(d.buildResult, d.buildSecondsLeft); }, "2 17 ")
            .announces({ { "EVENT_ACK_USER_BUILD_QUICK", 0 } }),
        answer("ResearchRunning", 52, WireEncoder().boolean(true).i32(7).records32({ WireEncoder().i32(7).i32(1) }))
            .reads([](DataManager&) { return fields(buildings().getCardDevelopInfo()->isRunning()); }, "1 ")
            .announces({ { "EVENT_ACK_USER_CARD_DEVELOP_INFO", 0 } })
            .does({ "request 54" }),
        answer("ResearchUpgrade", 53, WireEncoder().i32(7).i32(1).i32(600).str("ok"))
            .reads([](DataManager& d) { return fields(d.researchResult, d.researchSecondsLeft, d.researchCardTypeId); }, "1 600 7 ")
            .announces({ { "EVENT_ACK_USER_CARD_DEVELOP_UPDATE", 0 } }),
        answer("ResearchCheck", 54, WireEncoder().i32(7).i32(1).i32(5))
            .reads([](DataManager& d) { return fields(d.researchResult, d.researchSecondsLeft); }, "1 5 ")
            .announces({ { "EVENT_ACK_USER_CARD_DEVELOP_CHECK", 0 } }),
        answer("ResearchQuick", 55, WireEncoder().i32(7).i32(2).i32(3))
            .reads([](DataManager& d) { return fields(d.researchResult, d.researchSecondsLeft); }, "2 3 ")
            .announces({ { "EVENT_ACK_USER_CARD_DEVELOP_QUICK", 0 } }),
        answer("ProductionQueue", 56, WireEncoder().i32(40).append(factoryList({ { 101, 3 } })))
            .reads([](DataManager&) { return fields(buildings().getProduceCardList().size()); }, "1 ")
            .announces({ { "CARD_PRODUCE_UPDATE", 0 }, { "CARD_PRODUCE_UPDATE", 0 }, { "EVENT_ACK_USER_CARD_FACTORY_INFO", 0 } }),
        answer("ProductionQueueUpdated", 57, WireEncoder().i32(0).i32(12).str("unused").append(factoryList({ { 101, 2 } })))
            .reads([](DataManager&) { return fields(buildings().getProduceCardList().size()); }, "1 ")
            .announces({ { "CARD_PRODUCE_UPDATE", 0 }, { "CARD_PRODUCE_UPDATE", 0 }, { "EVENT_ACK_USER_CARD_FACTORY_UPDATE", 0 } }),
        answer("ProductionChecked", 58,
            WireEncoder().i32(0).i32(30).boolean(true).append(factoryList({ { 101, 1 } })).append(factoryList({ { 102, 4 } })))
            .reads([](DataManager&) {
                // Both values must be final before the first of the three notifications, because
                // the probe runs at each of them and has to read \"1 1 \" every time. The answer's
                // own notification comes last, after the two CARD_PRODUCE_UPDATE ones.
                return fields(buildings().isProductionStopped(), buildings().getProduceCardList().size());
            }, "1 1 ")
            .announces({ { "CARD_PRODUCE_UPDATE", 0 }, { "CARD_PRODUCE_UPDATE", 0 }, { "EVENT_ACK_USER_CARD_FACTORY_CHECK", 0 } }),
        answer("ProductionFinishedQuickly", 59, WireEncoder().i32(1).str("done").append(factoryList({ { 101, 3 } })))
            .reads([](DataManager& d) {
                // Here the answer's own notification comes first and CARD_PRODUCE_UPDATE second,
                // the reverse of the other production answers. The card list must already hold its
                // one entry at both, and request 233 asks for the answer that the CardBag case
                // delivers.
                return fields(d.produceResult, d.produceMessage, buildings().getMyCardList().size());
            }, "1 done 1 ")
            .announces({ { "EVENT_ACK_USER_CARD_FACTORY_QUICK", 0 }, { "CARD_PRODUCE_UPDATE", 0 } })
            .does({ "request 233" }),
        answer("CardsUsed", 60, WireEncoder().ints32({ 11, 12 }))
            .reads([](DataManager& d) { return fields(d.usedCards.size()); }, "2 ")
            .announces({ { "EVENT_ACK_USER_CARD_USE", 0 } }),
        answer("CardBought", 61, WireEncoder().i32(1).i32(2).i32(3).str("bought"))
            .announces({ { "EVENT_ACK_USER_CARD_BUY", 0 } }),
        answer("Rankings", 73, WireEncoder().i32(0).i32(2).i32(0).append(topRow(1)).append(topRow(2)))
            .reads([](DataManager& d) { return fields(d.rankingRows.size()); }, "2 ")
            .announces({ { "EVENT_ACK_USER_CHARTS", 0 }, { "PRE_LOAD_HERO_DATA", 0 } }),
        answer("BeatenPlayers", 80, WireEncoder().records32({ slaveRow() }).records32({}))
            .reads([](DataManager& d) { return fields(d.slaves.size()); }, "1 ")
            .announces({ { "EVENT_ACK_USER_SLAVES_LIST", 0 } }),
        answer("MasterDetail", 82, WireEncoder().i32(5))
            .announces({ { "EVENT_ACK_USER_MASTER_DETAIL", 0 } }),
        answer("Feedback", 96, WireEncoder().boolean(false))
            .announces({ { "EVENT_ACK_USER_FEEDBACK", 0 } }),
        answer("StageValues", 97, WireEncoder().records32({ WireEncoder().i32(1).i32(3) }))
            .reads([](DataManager& d) { return fields(d.stageValues[1]); }, "3 ")
            .announces({ { "EVENT_ACK_STAGE_USER", 0 } }),
        answer("StageChart", 99, WireEncoder().i32(5).i32(2).i32(6).append(chartRow(1)).append(chartRow(2)))
            .given([](DataManager& d) { d.pageCounter = 0; })
            .reads([](DataManager& d) { return fields(d.stageChartRows.size()); }, "2 ")
            .announces({ { "EVENT_ACK_STAGE_CHARTS", 0 } }),
        answer("StageRank", 100, WireEncoder().i32(4))
            .reads([](DataManager& d) { return fields(d.ownStageRank); }, "4 ")
            .announces({ { "EVENT_ACK_STAGE_IN", 0 } }),
        answer("StageLeaders", 101, WireEncoder().records32({ WireEncoder().i32(1).strings32({ "a.png" }) }))
            .reads([](DataManager& d) { return fields(d.stageLeaderPortraits.size()); }, "1 ")
            .announces({ { "PRE_LOAD_TOPHEAD_DATA", 0 }, { "EVENT_ACK_STAGE_TOP_HEAD", 0 } }),
        answer("ThreadLetters", 117, WireEncoder().records32({ WireEncoder().str("first").str("t1") }))
            .reads([](DataManager& d) { return fields(d.letters.openedThreadLetters.size()); }, "1 ")
            .announces({ { "EVENT_ACK_USER_READ_LETTER", 0 } }),
        answer("LetterSent", 118, WireEncoder().i32(1))
            .reads([](DataManager& d) { return fields(d.letters.sendLetterResult); }, "1 ")
            .announces({ { "EVENT_ACK_USER_SEND_LETTER", 0 } }),
        answer("UnreadWaitingAsksForThem", 120, WireEncoder().i32(3))
            .announces({ { "EVENT_ACK_USER_HAS_NOREADLETTER", 0 } })
            .does({ "request 121" }),
        answer("NothingUnreadAsksNothing", 120, WireEncoder().i32(0))
            .announces({ { "EVENT_ACK_USER_HAS_NOREADLETTER", 0 } }),
        // The merge announces the unread summaries itself, before the answer's own notice.
        answer("UnreadSummaries", 121, WireEncoder().records32({ summary(11, 0) }).i32(0).records32({}))
            .given(ownPlayer)
            .reads([](DataManager& d) { return fields(d.letters.serverSummaries.size(), d.letters.inbox.size()); }, "1 1 ")
            .announces({ { "EVENT_ACK_USER_HAS_NOREADLETTER", 0 }, { "EVENT_ACK_USER_REQUEST_NOREADLETTER", 0 } }),
        answer("LetterArrives", 122, WireEncoder().i32(21).byte(1).str("Cy").str("cy.png").str("t1").str("hello").i32(0).i32(22).str("Me"))
            .reads([](DataManager& d) { return fields(d.letters.lastReceivedLetter.getContent()); }, "hello ")
            .announces({ { "EVENT_ACK_USER_REVICE_LETTER", 0 } })
            .does({ "request 121" }),
        answer("TaskFinished", 128, WireEncoder().records32({ task(7, 1) }))
            .given([](DataManager& d) {
              // Puts task 7 among the current tasks, the same id the body sends with state 1. The
              // count of finished tasks must then go from 0 to 1 before either notification goes
              // out.
              PackageTask t;
              t.taskId = 7;
              d.currentTasks.push_back(t);
          })
            .reads([](DataManager& d) { return fields(d.finishedTasks.size()); }, "1 ")
            .announces({ { "EVENT_ACK_USER_FINISH_TASK", 0 }, { "EVENT_USER_UPDATE_TASK_INFO", 0 } }),
        answer("CurrentTasks", 129, WireEncoder().records32({ task(7, 0), task(8, 1) }))
            .reads([](DataManager& d) { return fields(d.currentTasks.size(), d.finishedTasks.size()); }, "2 1 ")
            .announces({ { "EVENT_ACK_USER_CURRENT_TASK", 0 } }),
        answer("TaskSubmitted", 130, WireEncoder().i32(3).boolean(true).records32({ task(7, 1) }))
            .given([](DataManager& d) {
              // Starts from the same current task as TaskFinished, but the body has a number and a
              // flag in front of the record list. The refresh, EVENT_USER_UPDATE_TASK_INFO,
              // follows the answer's own notification in both cases.
              PackageTask t;
              t.taskId = 7;
              d.currentTasks.push_back(t);
          })
            .reads([](DataManager& d) { return fields(d.finishedTasks.size()); }, "1 ")
            .announces({ { "EVENT_ACK_SEND_SUBMIT_TASK", 0 }, { "EVENT_USER_UPDATE_TASK_INFO", 0 } }),
        answer("OwnHornLine", 133, WireEncoder().byte(0).i32(2).i32(kOwnId).str("Nick").str("hello all"))
            .given(ownPlayer)
            .reads([](DataManager& d) { return fields(d.hornList.size(), d.hornHistory.empty() ? "-" : d.hornHistory[0]); }, "1 Nick:hello all ")
            .announces({ { "LABA_MAG_UPDATE", 0, "1 - " }, { "EVENT_ACK_USE_TRUMPET", kOwnId } }),
        answer("AnotherPlayersHornLine", 133, WireEncoder().byte(0).i32(2).i32(kOtherId).str("Bo").str("hey"))
            .given(ownPlayer)
            .reads([](DataManager& d) { return fields(d.hornList.size(), d.hornHistory.size()); }, "1 0 ")
            .announces({ { "LABA_MAG_UPDATE", 0 } }),
        answer("OwnHornRefused", 133, WireEncoder().byte(2).i32(0).i32(kOwnId).str("").str(""))
            .given([](DataManager& d) {
              // The text's key ends in the result byte that the body sends, 2, and the expected
              // notice shows that text. The sender is the own player, so the refusal is shown, but
              // neither the horn list nor the history grows and nothing is announced.
              ownPlayer(d);
              d.UiTexts.set("roomlaba2", "too many horns");
          })
            .reads([](DataManager& d) { return fields(d.hornList.size(), d.hornHistory.size()); }, "0 0 ")
            .does({ "notice too many horns" })
            .changesNothing(),
        answer("AnotherPlayersRefusalChangesNothing", 133, WireEncoder().byte(2).i32(0).i32(kOtherId).str("").str(""))
            .given([](DataManager& d) {
              // The same text is set although no notice is expected. The silence is then due to
              // the sender's id, 602 instead of 70001, and not to a missing text.
              ownPlayer(d);
              d.UiTexts.set("roomlaba2", "too many horns");
          })
            .reads([](DataManager& d) { return fields(d.hornList.size(), d.hornHistory.size()); }, "0 0 ")
            .changesNothing(),
        answer("RewardAction", 135, WireEncoder().boolean(true).i32(1).byte(2).byte(3).byte(4).i32(5).i32(6))
            .announces({ { "EVENT_ACK_USER_REWARD_ACTION", 0 } }),
        answer("RewardState", 136, WireEncoder().byte(2).byte(1).byte(0).i32(3600).i32(0).i32(-1).i32(-1).i32(0).i32(500).i32(-1).i32(5))
            .reads([](DataManager& d) { return fields(int(d.rewardState.ratingState), d.rewardState.circleRewardAmount); }, "2 500 ")
            .announces({ { "EVENT_ACK_USER_REWARD_STATE", 0 } }),
        answer("ReceiptResult", 144, WireEncoder().i32(3))
            .reads([](DataManager& d) { return fields(d.receiptResult); }, "3 ")
            .announces({ { "EVENT_ACK_USER_BUY_ORDER", 0 } }),
        answer("EnterHall", 145, WireEncoder().records32({ WireEncoder().i32(301).boolean(true).records8({}) }))
            .reads([](DataManager& d) { return fields(d.hallRooms.size()); }, "1 ")
            .announces({ { "EVENT_ACK_USER_ENTER_HALL", 0 }, { "PRE_LOAD_HALL_DATA", 0 } }),
        answer("ExitHall", 146, WireEncoder().boolean(true))
            .announces({ { "EVENT_ACK_USER_EXIT_HALL", 1 } }),
        answer("RoomList", 147, WireEncoder().ints32({ 4, 5, 6 }).i32(5).str("Harbour").str("Calm").i32(200).boolean(true).i32(8).i32(9))
            .reads([](DataManager& d) { return fields(d.hallIds.size(), d.currentHallId, d.hallInfo.entryFee); }, "3 5 200 ")
            .announces({ { "EVENT_ACK_USER_ROOMS_LIST", 0 } }),
        answer("HallTypesAnnounceNothing", 148, WireEncoder().records32({ WireEncoder().i32(1).i32(2).i32(3).str("t1").i32(4).i32(5).i32(6).str("t2") }))
            .reads([](DataManager& d) { return fields(d.hallTypeList.size()); }, "1 "),
        answer("HallMessage", 149, WireEncoder().boolean(false).str("hall says"))
            .announces({ { "EVENT_ACK_RETURN_AND_MESSAGE", 0 } }),
        answer("RoomMessage", 152, WireEncoder().boolean(true))
            .announces({ { "EVENT_ACK_RETURN_AND_MESSAGE_ROOM", 0 } }),
        answer("OrderConfirmedGoesToThePlatformFirst", 154, WireEncoder().i32(1).str("ORD-77"))
            .announces({ { "ORDER_HANDLER_STATE", 0 } })
            .does({ "paid order ORD-77 1" }),
        answer("OrderNoticeShownAsText", 155, WireEncoder().i32(3).str("x").str("60 diamonds arrived"))
            .given(ownPlayer)
            .reads([](DataManager&) { return fields(engine::UserDefaults::shared().getBool("shopped70001")); }, "1 ")
            .does({ "notice 60 diamonds arrived" }),
        answer("StoreKeyGoesToThePlatformOnly", 156, WireEncoder().str("k3y"))
            .does({ "store key k3y" }),
        answer("Friends", 160, WireEncoder().i32(-7).i32(1).i32(-8).append(friendRow(1)))
            .reads([](DataManager& d) { return fields(d.friends.size()); }, "1 ")
            .announces({ { "EVENT_ACK_FRIENDS_LOAD_RESP", 0 } }),
        answer("FriendDetail", 161, WireEncoder().i32(77).str("d.png").strings8({ "d1.png" }).str("Dan").i32(14).str("Bosun").i32(81).i32(82).byte(5)
              .i32(2500).str("about me").boolean(true).i32('m').i32(83).i32(84).i32(85).i32(86000).i32(870).i32(88).i32(-9))
            .reads([](DataManager& d) { return fields(d.viewedPlayer.userId, d.viewedPlayer.nickname); }, "77 Dan ")
            .announces({ { "EVENT_ACK_FRIENDS_DETAIL_RESP", 0 } }),
        answer("FriendAdded", 162, WireEncoder().i32(1).i32(70002))
            .reads([](DataManager& d) { return fields(d.friendAddFirst, d.friendAddSecond); }, "1 70002 ")
            .announces({ { "EVENT_ACK_FRIENDS_ADD_RESP", 0 }, { "EVENT_ACK_FRIENDS_ADD_ANIMATION", 0 } }),
        answer("FriendDeleted", 164, WireEncoder().i32(1))
            .announces({ { "EVENT_ACK_FRIENDS_DELETE_RESP", 0 } }),
        answer("Nearby", 176, WireEncoder().i32(0).i32(1).i32(0).append(friendRow(5)))
            .reads([](DataManager& d) { return fields(d.nearbyPlayers.size()); }, "1 ")
            .announces({ { "EVENT_ACK_AROUND_LOAD_RESP", 0 }, { "PRE_LOAD_NEAR_DATA", 0 } }),
        answer("AllNearby", 178, WireEncoder().i32(0).i32(1).i32(0).append(friendRow(6)))
            .announces({ { "EVENT_ACK_ALL_AROUND_LOAD_RESP", 0 } }),
        answer("RoomEnteredShowsTheRoom", 193, roomCreate(0))
            .reads([](DataManager& d) { return fields(d.roomInfo.roomId, d.roomInfo.roomName); }, "901 Deck 1 ")
            .announces({ { "EVENT_ACK_GAME_ROOM_CREATE", 0 } })
            .does({ "view 1005 fade 1" }),
        answer("RoomRefusedWithTip10", 193, roomCreate(10))
            .given([](DataManager& d) { d.UiTexts.set("roomcreatetip10", "room is full"); })
            .reads([](DataManager& d) { return fields(d.roomInfo.roomId); }, "0 ")
            .announces({ { "EVENT_ACK_GAME_ROOM_CREATE", 0 } })
            .does({ "busy indicator off", "notice room is full" })
            .changesNothing(),
        answer("RoomRefusedWithoutTip", 193, roomCreate(11))
            .given([](DataManager& d) { d.UiTexts.set("roomcreatetip10", "room is full"); })
            .reads([](DataManager& d) { return fields(d.roomInfo.roomId); }, "0 ")
            .announces({ { "EVENT_ACK_GAME_ROOM_CREATE", 0 } })
            .does({ "busy indicator off" })
            .changesNothing(),
        answer("PlayerEnters", 194, playerEnter(601))
            .reads([](DataManager& d) { return fields(d.roomPlayers.count(601)); }, "1 ")
            .announces({ { "EVENT_ACK_GAME_PLAYER_ENTER", 0 } }),
        answer("AnotherPlayerLeaves", 197, WireEncoder().i32(kOtherId))
            .given([](DataManager& d) {
              // Two players are in the room and the other one holds seat 1, so the reading goes
              // from \"2 602 0 \" to \"1 -1 0 \". The leaving player's entry goes and the seat
              // falls back to -1, both before the notification that carries the id 602.
              ownPlayer(d);
              d.roomPlayers[kOtherId].userId = kOtherId;
              d.roomPlayers[kOwnId].userId = kOwnId;
              d.seatUserIds[1] = kOtherId;
          })
            .reads([](DataManager& d) { return fields(d.roomPlayers.size(), d.seatUserIds[1], d.reopenStageDialog); }, "1 -1 0 ")
            .announces({ { "EVENT_ACK_GAME_PLAYER_EXIT", kOtherId } }),
        answer("OwnPlayerLeavesForTheHall", 197, WireEncoder().i32(kOwnId))
            .given([](DataManager& d) {
              // The body names only the own player, yet the whole player map has to be empty
              // afterwards, not just one entry shorter. The answer sends request 147 and then
              // switches to view 1004, in this order, and posts no notification.
              ownPlayer(d);
              d.roomPlayers[kOtherId].userId = kOtherId;
              d.roomPlayers[kOwnId].userId = kOwnId;
          })
            .reads([](DataManager& d) { return fields(d.roomPlayers.size(), d.reopenStageDialog, d.leaveElsewhere); }, "0 1 0 ")
            .does({ "request 147", "view 1004 fade 0" }),
        answer("OwnPlayerLeftElsewhere", 197, WireEncoder().i32(kOwnId))
            .given([](DataManager& d) {
              // Same room and same body as the case before; the flag set last is the only
              // difference in the starting state.
              ownPlayer(d);
              d.roomPlayers[kOtherId].userId = kOtherId;
              d.roomPlayers[kOwnId].userId = kOwnId;
              // The flag works once: the answer reads it, skips the request, the view change and
              // the stage dialog, and sets it back to false. The reading goes from \"2 0 1 \" to
              // \"0 0 0 \", so the players are cleared on this path too.
              d.leaveElsewhere = true;
          })
            .reads([](DataManager& d) { return fields(d.roomPlayers.size(), d.reopenStageDialog, d.leaveElsewhere); }, "0 0 0 "),
        answer("RoomLockAnnouncedBeforeTheFlagChanges", 201, WireEncoder().i32(1))
            .reads([](DataManager& d) { return fields(d.roomInfo.locked); }, "1 ")
            .announces({ { "EVENT_ACK_ROOM_LOCK", 1 } })
            .beforeTheChange(),
        answer("PlayerCoins", 206, WireEncoder().i32(708).i32(250).i32(10250))
            .reads([](DataManager& d) {
              // Reads the three fields in the order the body sends them. As 708, 250 and 10250 all
              // differ, two swapped fields would show.
              return fields(d.playerCoinChange.userId, d.playerCoinChange.coinsAdded, d.playerCoinChange.coinsNow);
          }, "708 250 10250 ")
            .announces({ { "EVENT_ACK_ROOM_PLAYER_COIN", 0 } }),
        answer("UserExit", 207, WireEncoder().i32(1)),
        answer("ItemBought", 224, WireEncoder().i32(1).records32({ WireEncoder().i32(31).i32(1) }))
            .announces({ { "EVENT_ACK_BUY_ITEM", 0 } }),
        answer("ItemNotBoughtAnnouncesNothing", 224, WireEncoder().i32(0)),
        answer("ShopGoods", 225, WireEncoder().byte(0).records32({ shopItem(31), shopItem(32) }))
            .reads([](DataManager& d) { return fields(d.diamondOffers.size(), d.currentShopOffers.size()); }, "2 2 ")
            .announces({ { "EVENT_ACK_SHOP_GOODS_SHOW", 0 } }),
        answer("PropUsed", 226, WireEncoder().i32(4).boolean(true).str("unused")),
        answer("PropBag", 229, WireEncoder().i32(6).records32({ WireEncoder().i32(3).i32(9) })),
        answer("PayMoney", 231, WireEncoder().i32(-2))
            .reads([](DataManager& d) { return fields(d.payResult); }, "-2 ")
            .announces({ { "EVENT_ACK_USER_PAY_MONEY", -2 } }),
        answer("ExchangeRate", 232, WireEncoder().i32(1000).i32(10))
            .reads([](DataManager& d) { return fields(d.coinsPerDiamond, d.minutesPerDiamond); }, "1000 10 ")
            .announces({ { "EVENT_ACK_USER_EXCHANGE_RATE", 0 } }),
        answer("CardBag", 233, WireEncoder().records32({ WireEncoder().i32(1).i32(5).i32(2) }))
            .reads([](DataManager&) { return fields(buildings().getMyCardList().size()); }, "1 ")
            .announces({ { "CARD_GRADE_UPDATE", 0 }, { "EVENT_ACK_USER_CARD_BAG_SHOW", 0 } }),
        answer("FreeCoinsOffered", 240, WireEncoder().byte(3).byte(1).i32(500))
            .given([](DataManager& d) { d.zeroHappyCoin = true; })
            .reads([](DataManager& d) { return fields(int(d.happyCoinByte), d.happyCoins, d.zeroHappyCoin); }, "2 500 0 ")
            .announces({ { "EVENT_ACK_HAPPY_COIN", 0 } }),
        answer("NoFreeCoinsAnnouncesNothing", 240, WireEncoder().byte(3).byte(3).i32(0))
            .reads([](DataManager& d) { return fields(int(d.happyCoinByte), d.happyCoins, d.zeroHappyCoin); }, "0 0 1 "),
        answer("ProfileRefused", 256, WireEncoder().boolean(false).str("bad name"))
            .given([](DataManager& d) { d.profileChangeOk = true; })
            .reads([](DataManager& d) { return fields(d.profileChangeOk, d.profileChangeMessage); }, "0 bad name ")
            .announces({ { "EVENT_ACK_USER_UPDATE_INFO", 0 } }),
        answer("StoreLoginOnA360Channel", 257, WireEncoder().i32(1).str("tok").str("acc").str("pw"))
            .reads([](DataManager&) {
              // The second and third strings of the body are saved as account and password, and
              // the first goes to the platform layer as the token. The test sets the channel for
              // this id before delivery.
              return fields(playerData(3), playerData(5), engine::UserDefaults::shared().getBool("platformLogin"));
          }, "acc pw 1 ")
            .does({ "token tok" }),
        answer("StoreLoginRefusedTouchesNothing", 257, WireEncoder().i32(0).str("tok").str("acc").str("pw"))
            .reads([](DataManager&) {
              // The body has the same three strings as the accepted login and only its first
              // number is 0 instead of 1. The expected text is an empty account with its space,
              // then 0, and it must read so before delivery as well, which would also reveal
              // values left by an earlier test.
              return fields(playerData(3), engine::UserDefaults::shared().getBool("platformLogin"));
          }, " 0 ")
            .changesNothing(),
        answer("OnlineTime", 266, WireEncoder().boolean(true).boolean(false).i32(1).i32(250).i32(2).i32(3).str("t"))
            .announces({ { "EVENT_ACK_USER_ONLINE_TIME", 0 } }),
        answer("RegisteredWithADelegate", 273, WireEncoder().boolean(false).str("a@b.c").str("pw2").i32(4242))
            .reads([](DataManager& d) { return fields(d.regMemberFailed, d.self.userId, d.self.account); }, "0 4242 a@b.c ")
            .does({ "registration answered" }),
        answer("RegistrationFailedWithoutADelegate", 273, WireEncoder().boolean(true).str("name taken"))
            .reads([](DataManager& d) { return fields(d.regMemberFailed, d.regMemberMessage); }, "1 name taken "),
        answer("HallTypeChosen", 405, WireEncoder().i32(7).boolean(true))
            .reads([](DataManager& d) { return fields(d.currentHallId); }, "7 ")
            .announces({ { "EVENT_ACK_USER_CHOOSE_HALL_TYPE_2", 1 } }),
        answer("HallTypeRefusedKeepsTheHall", 405, WireEncoder().i32(7).boolean(false).str("no"))
            .reads([](DataManager& d) { return fields(d.currentHallId); }, "0 ")
            .announces({ { "EVENT_ACK_USER_CHOOSE_HALL_TYPE_2", 0 } })
            .changesNothing(),
    };
    // Turns each id and its body into a case named after the id, such as Queued8. They share one
    // expectation: a single queued message, with no notification and no effect at the time of
    // delivery.
    for (size_t i = 0; i < queued.size(); ++i) {
        Case c = answer("Queued" + std::to_string(queued[i]), queued[i], queuedBodies[i]).reads(queueProbe, "1 ");
        c.queued = true;
        list.push_back(c);
    }
    return list;
}

// Writes into the fixture's list of effects, so the callback is compared together with the calls
// to screens, platform and server. It keeps only a reference, so the list has to outlive it.
class RegistrationRecorder : public AccountRegisterDelegate
{
public:
    explicit RegistrationRecorder(Effects& log) : m_log(log) {}
    void onAccountRegisteCallBack() override { m_log.push_back("registration answered"); }

private:
    Effects& m_log;
};

class DispatchTable : public DispatchFixture, public ::testing::WithParamInterface<Case>
{
};

// The order of steps matters: the starting state is set, the probe reads it, the answer is
// delivered, and only then are the stores, notifications and effects compared. Unless a case says
// otherwise, the stores must hold the new values at each notification, because that is when a
// listener would read them.
TEST_P(DispatchTable, UpdatesTheStoresThenAnnounces)
{
    const Case& c = GetParam();
    RegistrationRecorder registration(effects);
    // The other case with id 273 has to run without a delegate, so the choice is made by name and
    // not by id.
    if (c.name == "RegisteredWithADelegate") {
        EventManager::GetInstance()->setDelegate(&registration);
    }
    // Applies to both cases with id 257, so the refused login differs from the accepted one by its
    // body and not by the channel.
    if (c.id == 257) {
        platform.channel = "official360";
    }
    if (c.prepare) {
        c.prepare(store());
    }
    // Handed to the fixture, whose recorder calls it at each notification. It has to be in place
    // before delivery, or the held readings would stay empty.
    probe = c.probe;
    const std::string before = probe ? probe(store()) : "";
    // Proves that the case can fail. If the probe already read the expected text, an answer that
    // was ignored would look like one that was handled; cases that expect no change need the
    // opposite, so that the text is known to be the starting state.
    if (probe && c.keepsTheStore) {
        ASSERT_EQ(before, c.after);
    } else if (probe) {
        ASSERT_NE(before, c.after) << "the fixture must change what the probe reads";
    }

    deliver(c.id, c.body);

    if (probe) {
        EXPECT_EQ(probe(store()), c.after);
    }
    std::vector<std::string> wantNames;
    for (const auto& p : c.posts) {
        wantNames.push_back(p.name);
    }
    // Compares names and count in one step and ends the test on a difference, because the loop
    // below takes delivered by the index of the expected list and could otherwise run past its
    // end.
    ASSERT_EQ(names(), wantNames);
    for (size_t i = 0; i < c.posts.size(); ++i) {
        EXPECT_EQ(delivered[i].object, c.posts[i].object) << c.posts[i].name;
        if (probe) {
            // The post's own text wins, then the reading from before, then the final one. In
            // OwnHornLine the first notification must see \"1 - \", the line listed but the
            // history still empty, while the second has no text of its own and must see \"1
            // Nick:hello all \".
            const std::string held = c.posts[i].held != nullptr ? c.posts[i].held : c.announcedBeforeChange ? before : c.after;
            EXPECT_EQ(delivered[i].held, held) << c.posts[i].name;
        }
    }
    // All effects share one list, so their order among each other counts as well: a room refused
    // with tip 10 must turn the busy indicator off before it shows the notice.
    EXPECT_EQ(effects, c.effects);

    if (c.queued) {
        // Shows that the queued message is the delivered answer, which the probe's count alone
        // cannot tell. The null check ends the test before the id is read.
        ResponsePtr queued = store().popRoomMessage();
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(queued->GetPackageTypeID(), c.id);
    }
    // The recorder is a local of this test, so its pointer is taken back before it goes out of
    // scope. If an ASSERT returns earlier, TearDown clears it.
    EventManager::GetInstance()->setDelegate(nullptr);
}

// Names each test after its case instead of its index, so a test keeps its name when rows are
// added or moved.
INSTANTIATE_TEST_SUITE_P(EveryAnswer, DispatchTable, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

class DispatchSecrets : public DispatchFixture
{
};

// Passwords, store tokens, order texts and the store key pass through the dispatcher and the stores it
// writes without reaching a log line.
TEST_F(DispatchSecrets, NeverReachALogLine)
{
    // Static, so that the lambda can reach it without a capture. It is cleared first because it
    // keeps its lines when the test is repeated in one process.
    static std::vector<std::string> lines;
    lines.clear();
    engine::setLogSink([](engine::LogLevel, const char* line) { lines.emplace_back(line); });
    // Set for answer 257, whose password is expected to be stored at the end.
    platform.channel = "360";
    store().self.userId = kOwnId;
    // Every confidential value contains the word \"secret\", so one search finds any of them, and
    // the number behind it tells which answer it came from. Answer 257 is delivered last, so its
    // password is the one that remains stored.
    deliver(4, WireEncoder().str("guest-acc").str("pw-secret-4").str("Guest").byte(0));
    deliver(0, WireEncoder().str("acc").str("pw-secret-0").str("Nick").byte('f').str("p.png").strings8({}));
    deliver(273, WireEncoder().boolean(false).str("a@b.c").str("pw-secret-273").i32(4242));
    deliver(154, WireEncoder().i32(0).str("order-secret-154"));
    deliver(156, WireEncoder().str("key-secret-156"));
    deliver(257, WireEncoder().i32(1).str("token-secret-257").str("acc").str("pw-secret-257"));
    engine::setLogSink(nullptr);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
    // Guards against passing for the wrong reason: the lines could be free of the word simply
    // because the answer was dropped, but then this password would not be there.
    EXPECT_EQ(playerData(5), "pw-secret-257") << "the stored password still reads back";
}

// Fails when an answer class is registered without a row in the table, so a new answer needs its
// case here too.
TEST(DispatchTableCoverage, EveryRegisteredAnswerHasACase)
{
    // A set, because several ids have more than one case and one is enough to count as covered.
    std::set<int> covered;
    for (const Case& c : cases()) {
        covered.insert(c.id);
    }
    // The result is dropped; the call makes sure the manager exists before the static lookup below
    // is used.
    ConnManager::GetInstance();
    std::string missing;
    // Tries all 65536 values from -32768 to 32767. The counter is an int because an int16_t could
    // never exceed the upper limit, and the loop would not end.
    for (int id = std::numeric_limits<int16_t>::min(); id <= std::numeric_limits<int16_t>::max(); ++id) {
        // An id without a class gives an empty pointer and is passed over. For the others the
        // object itself is not used; that it was created is enough to show the id is registered.
        msgtest::ResponsePtr response(ConnManager::GetClassByType(id));
        if (response && covered.count(id) == 0) {
            // Gathers the ids instead of failing at the first, so that one run lists every answer
            // that still needs a case.
            missing += " " + std::to_string(id);
        }
    }
    EXPECT_TRUE(missing.empty()) << "answers without a case:" << missing;
}

} // namespace
