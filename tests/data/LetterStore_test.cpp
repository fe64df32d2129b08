/*
 * A letter store is fed with server answers, opened threads and prepared files, and the tests
 * compare its lists, its unread counts and what a later session finds on disk. A restart in these
 * tests means a new store over the same folder, so a check made after it shows what was really
 * written and not what was still in memory. The own player's id takes part in file names and count
 * keys, which lets the cases of one test stay apart by raising that id. The last test runs the
 * same path through the session-wide manager instead of a store of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineTestFixture.h"
#include "common/RecordingSink.h"
#include "data/DataManager.h"
#include "data/LetterFiles.h"
#include "data/LetterStore.h"
#include "engine/MemoryUserDefaults.h"
#include "net/BaseRequest.h"
#include "net/LetterMessages.h"

namespace {

// Name, portrait and content are derived from the partner, so a summary that ends up under the
// wrong thread can be told apart.
PackageNoReadLetter summary(int32_t partner, const std::string& time, int32_t type = 0, int32_t unread = 1)
{
    PackageNoReadLetter s;
    s.partnerId = partner;
    s.partnerName = "p" + std::to_string(partner);
    s.portrait = "head" + std::to_string(partner) + ".png";
    s.time = time;
    s.content = "newest from " + std::to_string(partner);
    s.letterType = type;
    s.unreadCount = unread;
    return s;
}

PackageLetterAddFriend friendRequest(int32_t player, int32_t type = 2)
{
    PackageLetterAddFriend r;
    r.playerId = player;
    r.partnerName = "asker";
    r.time = "2024-05-01 09:00:00";
    r.content = "add me";
    r.letterType = type;
    return r;
}

// Letters run between 7 and 12: a letter from 7 goes to 12, and one from another sender goes to 7.
SendMsgBody letter(int32_t sender, const std::string& content)
{
    SendMsgBody l;
    l.setSendUserId(sender);
    l.setSendUserName("n" + std::to_string(sender));
    l.setTime("2024-05-01 10:00:00");
    l.setContent(content);
    l.setReceiveUserId(sender == 7 ? 12 : 7);
    return l;
}

// The minute is padded to two digits, so the order of the texts is also the order of the times.
// Minutes must stay within 0 to 59.
std::string minuteTime(int minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "2024-05-01 10:%02d:00", minute);
    return text;
}

// Works for containers of pairs, such as the inbox, the stored threads and the notices. The
// container's order is kept, so a comparison with a list checks the order too.
template <typename Pairs> std::vector<int32_t> keysOf(const Pairs& pairs)
{
    std::vector<int32_t> keys;
    for (const auto& pair : pairs) {
        keys.push_back(pair.first);
    }
    return keys;
}

// A partner appears once per summary, so the same id can stand in the result twice when two letter
// types are listed.
std::vector<int32_t> partnersOf(const std::vector<PackageNoReadLetter>& summaries)
{
    std::vector<int32_t> partners;
    for (const auto& s : summaries) {
        partners.push_back(s.partnerId);
    }
    return partners;
}

std::vector<std::string> contentsOf(const std::vector<SendMsgBody>& letters)
{
    std::vector<std::string> contents;
    for (const auto& l : letters) {
        contents.push_back(l.getContent());
    }
    return contents;
}

} // namespace

// A letter store over a fresh writable folder and in-memory user defaults; restart() starts a new
// session of the same player on the same device.
class LetterStoreTest : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        // The type id of a sent request is noted here, which lets a test check what the store
        // asked for.
        requests.onSend = [this](BaseRequest& request) { sent.push_back(request.GetPackageTypeID()); };
        requests.install();
        restart();
    }

    void restart()
    {
        store = std::make_unique<LetterStore>();
        // The id is read at the time of the call, so a test that changes ownId changes what this
        // store sees as well.
        store->setOwnUserIdSource([this] { return ownId; });
        userDefaults().simulateRestart();
    }

    // Acts as the server's reply to the question for unread letters. The second parameter hides
    // the recording sink of the same name inside this function.
    void answer(const std::vector<PackageNoReadLetter>& summaries, const std::vector<PackageLetterAddFriend>& requests = {})
    {
        UserNoReadLetterResponse response;
        response.letters = summaries;
        response.friendRequests = requests;
        store->setNoReadLetterResponse(response);
    }

    // The key is spelled out here a second time, independent of the store, so a change of its
    // format shows up. Own id 18, partner 30 and type 2 give "noreaditemcount_18_30_2".
    std::string countKey(int partner, int type) const
    {
        char key[64];
        std::snprintf(key, sizeof key, "noreaditemcount_%d_%d_%d", ownId, partner, type);
        return key;
    }
    // Follows the current ownId, so the path has to be asked for again after the id changes.
    std::string inboxPath() { return writableFolder().file(LetterFiles::inboxFileName(ownId)); }
    // Must run before the store first reads its files. ASSERT needs a void function and leaves
    // just this helper, not the test that called it.
    void writeInboxFile(const std::vector<LetterFiles::InboxRecord>& records)
    {
        ASSERT_TRUE(TempFolder::write(inboxPath(), LetterFiles::encodeInbox(records)));
    }

    int32_t ownId = 12;
    std::unique_ptr<LetterStore> store;
    RecordingSink requests;
    std::vector<int> sent;
};

TEST_F(LetterStoreTest, MergesAndWritesByTheStoreRules)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    // The cases run in this order, each with a store just made. They reach it through the fixture
    // member, so a restart inside a case is seen by the lines after it.
    const std::vector<Case> cases = {
        { "25 private threads keep the 20 newest in the inbox and in the file",
            [&] {
                std::vector<PackageNoReadLetter> threads;
                for (int i = 1; i <= 25; ++i) {
                    // 7 and 25 share no factor, so i from 1 to 25 meets each minute from 0 to 24
                    // once, in mixed order: 1 gives 7, 2 gives 14, 4 gives 3. Sorting by partner
                    // or by arrival would therefore fail.
                    threads.push_back(summary(100 + i, minuteTime((i * 7) % 25)));
                }
                answer(threads);
                std::vector<int32_t> newest;
                // Minutes 24 down to 5 are the 20 newest. The inner loop finds the thread of a
                // minute: 24 belongs to i = 7, as 49 % 25 = 24, so partner 107 leads, and partner
                // 115 with minute 5 is the last one kept.
                for (int m = 24; m >= 5; --m) {
                    for (int i = 1; i <= 25; ++i) {
                        if ((i * 7) % 25 == m) {
                            newest.push_back(100 + i);
                        }
                    }
                }
                EXPECT_EQ(keysOf(store->inbox), newest);
                // No save was called, so the file read after this was written by the handling of
                // the answer.
                restart();
                store->readChatFile();
                EXPECT_EQ(keysOf(store->fileThreads), newest);
            } },
        { "a type 3 record of the file is not restored; notices are",
            [&] {
                // Of the five records one becomes a thread and one a notice. Type 3 is dropped,
                // and so are the record with key 0 and the one with partner 0.
                writeInboxFile({ { 5, summary(5, minuteTime(1)) }, { 6, summary(6, minuteTime(2), 3) },
                    { 8, summary(8, minuteTime(3), 7) }, { 0, summary(9, minuteTime(4)) },
                    { 10, summary(0, minuteTime(5)) } });
                store->readChatFile();
                EXPECT_EQ(keysOf(store->fileThreads), (std::vector<int32_t> { 5 }));
                EXPECT_EQ(keysOf(store->notices), (std::vector<int32_t> { 8 }));
                // The notice goes back into the unread list, while the ordinary thread read from
                // the file does not.
                EXPECT_EQ(partnersOf(store->unreadList), (std::vector<int32_t> { 8 }));
                // An answer without letters still brings the threads of the file into the inbox.
                answer({});
                EXPECT_EQ(keysOf(store->inbox), (std::vector<int32_t> { 5 }));
                restart();
                store->readChatFile();
                EXPECT_EQ(keysOf(store->fileThreads), (std::vector<int32_t> { 5 }));
                EXPECT_EQ(keysOf(store->notices), (std::vector<int32_t> { 8 }));
            } },
        { "60 letters are written as the last 50, 10 as all 10; sender 0 is left out",
            [&] {
                for (int i = 0; i < 60; ++i) {
                    store->threadOf(7).push_back(letter(i % 2 ? 7 : 12, std::to_string(i)));
                }
                // Placed before the ten valid letters, so thread 8 holds eleven in memory and ten
                // after the save.
                store->threadOf(8).push_back(letter(0, "nobody"));
                for (int i = 0; i < 10; ++i) {
                    store->threadOf(8).push_back(letter(8, std::to_string(i)));
                }
                store->markThreadChanged(7);
                store->markThreadChanged(8);
                store->saveChatFile();
                // Saving clears the mark, so a further save has no change of this thread to write.
                EXPECT_FALSE(store->isThreadChanged(7));
                restart();
                // The new store loads the thread when it is asked for, with no readChatFile call
                // before. Of the letters 0 to 59 the oldest ten are gone, which leaves 10 to 59.
                const std::vector<std::string> sevens = contentsOf(store->threadOf(7));
                ASSERT_EQ(sevens.size(), 50u);
                EXPECT_EQ(sevens.front(), "10");
                EXPECT_EQ(sevens.back(), "59");
                EXPECT_EQ(store->threadOf(8).size(), 10u);
            } },
        { "a summary from the own id never enters the unread list; each (partner, type) once",
            [&] {
                // The summaries of the own id and of partner 0 are left out, and the second one of
                // partner 5 with type 0 adds nothing. Partner 5 stays with types 0 and 7.
                answer({ summary(ownId, minuteTime(1)), summary(5, minuteTime(2)), summary(5, minuteTime(3)),
                    summary(5, minuteTime(4), 7), summary(0, minuteTime(5)) });
                EXPECT_EQ(partnersOf(store->unreadList), (std::vector<int32_t> { 5, 5 }));
                EXPECT_EQ(store->unreadList[1].letterType, 7);
                // The time given here differs from that of the listed entry, so the entry is found
                // by partner and type, not by comparing whole summaries.
                store->deleteNoReadLetter(summary(5, ""));
                EXPECT_EQ(partnersOf(store->unreadList), (std::vector<int32_t> { 5 }));
            } },
        { "while any thread is open no summary enters the unread list",
            [&] {
                store->setOpenPartnerId(9);
                // The open thread is that of 9, yet the question is answered with true for 33: it
                // asks whether some thread is open, not whose.
                EXPECT_TRUE(store->isChatingToPlayer(33));
                answer({ summary(5, minuteTime(1)) }, { friendRequest(30) });
                EXPECT_TRUE(store->unreadList.empty());
                store->setOpenPartnerId(0);
                EXPECT_FALSE(store->isChatingToPlayer(9));
                // Closing the thread with id 0 lifts the block for later answers.
                answer({ summary(5, minuteTime(2)) });
                EXPECT_EQ(partnersOf(store->unreadList), (std::vector<int32_t> { 5 }));
            } },
        { "a repeated friend request adds nothing and leaves its count",
            [&] {
                answer({}, { friendRequest(30) });
                EXPECT_EQ(keysOf(store->notices), (std::vector<int32_t> { 30 }));
                EXPECT_EQ(store->getNoReadListLetterItemCount(30, 2), 1);
                EXPECT_EQ(userDefaults().getInt(countKey(30, 2)), 1);
                // Resetting the count and deleting the entry put the request into the state of one
                // already seen. When it comes again, its count must stay 0 and its entry must not
                // return, while the new request of 31 is listed.
                store->resetNoReadItemLetterCount(30, 2);
                store->deleteNoReadLetter(summary(30, "", 2));
                answer({}, { friendRequest(30), friendRequest(31) });
                EXPECT_EQ(keysOf(store->notices), (std::vector<int32_t> { 30, 31 }));
                EXPECT_EQ(store->getNoReadListLetterItemCount(30, 2), 0);
                EXPECT_EQ(partnersOf(store->unreadList), (std::vector<int32_t> { 31 }));
            } },
        { "counts are stored per (own, partner, type) and flushed; the merge is announced",
            [&] {
                // Same partner and same time but two types: the counts 4 and 2 are kept apart by
                // the type in the key.
                answer({ summary(5, minuteTime(1), 0, 4), summary(5, minuteTime(1), 7, 2) });
                EXPECT_EQ(userDefaults().getInt(countKey(5, 0)), 4);
                EXPECT_EQ(userDefaults().getInt(countKey(5, 7)), 2);
                EXPECT_TRUE(userDefaults().unflushedKeys().empty());
                // ASSERT, because back() on an empty list is undefined.
                ASSERT_FALSE(posts().empty());
                EXPECT_EQ(posts().back().name, "EVENT_ACK_USER_HAS_NOREADLETTER");
            } },
        { "a newer summary replaces its thread's; equal times keep ascending partner order",
            [&] {
                // Partner 9 arrives before 4 with the same time, so the expected 4, 9 cannot come
                // from the order of arrival.
                answer({ summary(9, minuteTime(3)), summary(4, minuteTime(3)), summary(6, minuteTime(1)) });
                EXPECT_EQ(keysOf(store->inbox), (std::vector<int32_t> { 4, 9, 6 }));
                // Thread 6 moves from the last place to the first, and the list keeps its three
                // entries, so the old summary was replaced and not joined by a second.
                answer({ summary(6, minuteTime(9)) });
                EXPECT_EQ(keysOf(store->inbox), (std::vector<int32_t> { 6, 4, 9 }));
                EXPECT_EQ(store->inbox[0].second.time, minuteTime(9));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++ownId; // every case has files and counts of its own
        restart();
        c.run();
    }
}

TEST_F(LetterStoreTest, StoredThreadsSurviveSessionsThatNeverOpenedTheSocialScreen)
{
    // Session 1: the social screen read the files, two threads arrived, one with letters.
    store->readChatFile();
    // The answer stores the two thread summaries, while the letter of thread 5 is stored by the
    // mark and the save below.
    answer({ summary(5, minuteTime(5)), summary(6, minuteTime(6)) });
    store->threadOf(5).push_back(letter(5, "old"));
    store->markThreadChanged(5);
    store->saveChatFile();

    struct Case
    {
        const char* name;
        // What the player does in the session under test, before the files are read back.
        std::function<void()> session;
        std::vector<int32_t> storedThreads;
        std::vector<std::string> lettersOf5;
    };
    // The first two sessions never call readChatFile, so the store has to take in the old files
    // before it writes. Otherwise the answer would leave thread 7 alone in the inbox file, and the
    // save would leave "new" as the sole letter of thread 5.
    const std::vector<Case> cases = {
        { "an unread answer arrives first", [&] { answer({ summary(7, minuteTime(7)) }); }, { 7, 6, 5 }, { "old" } },
        { "a thread opened from a profile saves first",
            [&] {
                store->setOpenPartnerId(5);
                store->threadOf(5).push_back(letter(12, "new"));
                store->markThreadChanged(5);
                store->saveChatFile();
                store->setOpenPartnerId(0);
            },
            { 6, 5 }, { "old", "new" } },
        { "a second read in the same session changes nothing",
            [&] {
                store->readChatFile();
                store->readChatFile();
                EXPECT_EQ(store->fileThreads.size(), 2u);
                answer({});
            },
            { 6, 5 }, { "old" } },
    };
    // The state after session 1 is kept as bytes and put back before each case, so no case builds
    // on the files changed by the one before.
    const std::string session1 = TempFolder::read(inboxPath());
    const std::string thread5 = TempFolder::read(writableFolder().file(LetterFiles::threadFileName(ownId, 5)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TempFolder::write(inboxPath(), session1));
        ASSERT_TRUE(TempFolder::write(writableFolder().file(LetterFiles::threadFileName(ownId, 5)), thread5));
        // The files must be in place before the new store starts. The second restart, after the
        // session, drops what the store holds in memory, so the checks see the disk.
        restart();
        c.session();
        restart();
        store->readChatFile();
        EXPECT_EQ(keysOf(store->fileThreads), c.storedThreads);
        EXPECT_EQ(contentsOf(store->threadOf(5)), c.lettersOf5);
    }
}

TEST_F(LetterStoreTest, ADamagedInboxFileLosesOnlyItsDamagedRecords)
{
    writeInboxFile({ { 5, summary(5, minuteTime(5)) }, { 6, summary(6, minuteTime(6)) }, { 7, summary(7, minuteTime(7)) } });
    std::string bytes = TempFolder::read(inboxPath());
    // Two whole records and 600 bytes of the third remain, so threads 5 and 6 can be read and 7 is
    // lost.
    bytes.resize(1 + 2 * LetterFiles::kInboxRecordSize + 600);
    ASSERT_TRUE(TempFolder::write(inboxPath(), bytes));
    // The file of thread 6 is damaged as well. Its summary comes from the inbox file and survives,
    // but its list of letters is empty.
    ASSERT_TRUE(TempFolder::write(writableFolder().file(LetterFiles::threadFileName(ownId, 6)), "7garbage"));

    answer({ summary(8, minuteTime(8)) });
    EXPECT_EQ(keysOf(store->inbox), (std::vector<int32_t> { 8, 6, 5 }));
    EXPECT_TRUE(store->threadOf(6).empty());
    // The file was written anew with the three threads 8, 6 and 5 as whole records, so the cut
    // piece is gone.
    EXPECT_EQ(TempFolder::read(inboxPath()).size(), 1 + 3 * LetterFiles::kInboxRecordSize);
}

TEST_F(LetterStoreTest, APushedLetterIsKeptAndTheUnreadSummariesAreAskedFor)
{
    UserReviceLetterResponse pushed;
    pushed.senderId = 5;
    pushed.senderName = "Lin";
    pushed.portrait = "p5.png";
    pushed.time = minuteTime(3);
    pushed.content = "hi";
    pushed.letterType = 0;
    pushed.receiverId = ownId;
    pushed.receiverName = "Me";
    store->setUserReceiveLetters(pushed);
    // The push leads to one request, the one with id 121. The letter itself is checked field by
    // field below.
    EXPECT_EQ(sent, (std::vector<int> { 121 }));
    // A reference into the store, so it holds just as long as this store lives.
    const SendMsgBody& kept = store->lastReceivedLetter;
    EXPECT_EQ(kept.getSendUserId(), 5);
    EXPECT_EQ(kept.getSendUserName(), "Lin");
    EXPECT_EQ(kept.getPortrait(), "p5.png");
    EXPECT_EQ(kept.getContent(), "hi");
    EXPECT_EQ(kept.getReceiveUserId(), ownId);
    EXPECT_EQ(kept.getReceiveUserName(), "Me");
}

TEST_F(LetterStoreTest, WithoutAnOwnPlayerNoFileIsTouched)
{
    // File names can be built for id 0 too, so the store itself must refrain from using them. Both
    // the answer and the save are tried, since either one writes files for a real player.
    ownId = 0;
    restart();
    answer({ summary(5, minuteTime(1)) });
    store->threadOf(5).push_back(letter(5, "x"));
    store->markThreadChanged(5);
    store->saveChatFile();
    // The files do not count as read, which leaves the reading open for when an id is known.
    EXPECT_FALSE(store->chatFilesRead());
    std::string bytes;
    EXPECT_FALSE(LetterFiles::readFile(inboxPath(), bytes));
    EXPECT_FALSE(LetterFiles::readFile(writableFolder().file(LetterFiles::threadFileName(0, 5)), bytes));
}

// Through the session store: the own player's id names the files, and a session end (the store
// destroyed and made anew) keeps what the files hold.
TEST_F(LetterStoreTest, TheSessionStoreKeepsTheLettersOfItsOwnPlayerAcrossSessionEnds)
{
    // Drops an instance that may be left from earlier code, so this session starts with a new
    // store.
    DataManager::destoryInstance();
    // The id must be set before the answer is handled, as it decides into which file the summaries
    // go.
    DataManager::GetInstance()->self.userId = ownId;
    UserNoReadLetterResponse response;
    response.letters = { summary(5, minuteTime(5)), summary(6, minuteTime(6)) };
    DataManager::GetInstance()->setNoReadLetterResponse(response);
    EXPECT_TRUE(TempFolder::read(inboxPath()).size() == 1 + 2 * LetterFiles::kInboxRecordSize);

    // References into the old instance end here. The new one does not know the player yet, so the
    // id is set again before the files are read.
    DataManager::destoryInstance();
    DataManager& next = *DataManager::GetInstance();
    next.self.userId = ownId;
    EXPECT_TRUE(next.letters.isFirstLoad());
    next.readChatFile();
    EXPECT_EQ(keysOf(next.letters.fileThreads), (std::vector<int32_t> { 6, 5 }));
    // Ends the session so that the manager and its player id do not reach later tests.
    DataManager::destoryInstance();
}
