// The letter files: writing and reading a full inbox (20 threads and 20 notices) and a full thread
// (50 letters) in memory, and a whole unread-summaries merge of 25 threads with both files written to
// a temporary folder, as it runs after every answer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/LetterFiles.h"
#include "data/LetterStore.h"
#include "engine/FileAccess.h"
#include "engine/MemoryUserDefaults.h"
#include "net/BaseRequest.h"
#include "net/LetterMessages.h"
#include "net/RequestSink.h"

namespace {

// Requests go nowhere.
class DiscardingSink : public RequestSink
{
public:
    // Always reports success, so the store's code under test sees each request as accepted. The
    // request is neither kept nor changed.
    bool sendRequest(BaseRequest&) override { return true; }
};

// Turns a count of minutes into a fixed-width time on one fixed day: 75 gives hour 75 / 60 % 24 =
// 1 and minute 75 % 60 = 15, so "01:15:00". The zero padding makes text order match time order.
// From 1440 minutes on the hours wrap to 00 and the day does not move, so callers stay below that.
std::string minuteTime(int minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "2024-05-01 %02d:%02d:00", minute / 60 % 24, minute % 60);
    return text;
}

// Name and portrait are derived from the partner id, so different partners give different records.
// The content is 200 bytes and one letter is unread.
PackageNoReadLetter summary(int partner, int minute, int type)
{
    PackageNoReadLetter s;
    s.partnerId = partner;
    s.partnerName = "player" + std::to_string(partner);
    s.portrait = "head_" + std::to_string(partner) + ".png";
    s.time = minuteTime(minute);
    s.content = std::string(200, 'c');
    s.letterType = type;
    s.unreadCount = 1;
    return s;
}

// Ids 1 to 20 get type 0 and ids 21 to 40 get type 2, which makes the two halves of the inbox. The
// id also serves as the minute, so the times rise with the records.
std::vector<LetterFiles::InboxRecord> fullInbox()
{
    std::vector<LetterFiles::InboxRecord> records;
    for (int i = 1; i <= 40; ++i) {
        records.push_back({ i, summary(i, i, i <= 20 ? 0 : 2) });
    }
    return records;
}

// A conversation between users 7 and 12: even letters go from 12 to 7, odd ones from 7 to 12. Each
// record has the key 7, whichever way its letter went, and the times rise by one minute per
// letter.
std::vector<LetterFiles::ThreadRecord> fullThread()
{
    std::vector<LetterFiles::ThreadRecord> records(50);
    for (int i = 0; i < 50; ++i) {
        SendMsgBody& l = records[i].letter;
        records[i].key = 7;
        l.setSendUserId(i % 2 ? 7 : 12);
        l.setSendUserName("player7");
        l.setTime(minuteTime(i));
        l.setContent(std::string(300, 'x'));
        l.setReceiveUserId(i % 2 ? 12 : 7);
        l.setReceiveUserName("me");
    }
    return records;
}

void BM_EncodeInbox(benchmark::State& state)
{
    const auto records = fullInbox();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LetterFiles::encodeInbox(records));
    }
    // The encoded result is not kept, so the byte count comes from the fixed record size: 40
    // records per pass times kInboxRecordSize.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * records.size() * LetterFiles::kInboxRecordSize));
}
BENCHMARK(BM_EncodeInbox);

void BM_DecodeInbox(benchmark::State& state)
{
    // Encoded once, before the loop, so that only decoding is measured.
    const std::string bytes = LetterFiles::encodeInbox(fullInbox());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LetterFiles::decodeInbox(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeInbox);

void BM_DecodeThread(benchmark::State& state)
{
    const std::string bytes = LetterFiles::encodeThread(fullThread());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LetterFiles::decodeThread(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeThread);

// One answer of 25 private threads and 20 friend requests merged into a store that already holds a
// changed 50-letter thread: counts, inbox rebuild and sort, and both files replaced on disk.
void BM_MergeUnreadAnswer(benchmark::State& state)
{
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/letterbench.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::FileAccess::shared().setWritableFolder(pattern);
    engine::UserDefaults::setShared(std::make_unique<engine::MemoryUserDefaults>());

    UserNoReadLetterResponse answer;
    for (int i = 1; i <= 25; ++i) {
        // The minutes come out of order, so the sort has work to do: i = 16 gives 592, i = 17
        // gives 629 % 600 = 29. Partners 101 to 125 overlap neither the existing thread 7 nor the
        // askers 501 to 520.
        answer.letters.push_back(summary(100 + i, (i * 37) % 600, 0));
    }
    for (int i = 1; i <= 20; ++i) {
        PackageLetterAddFriend request;
        request.playerId = 500 + i;
        request.partnerName = "asker";
        request.time = minuteTime(i);
        request.content = "add me";
        request.letterType = 2;
        answer.friendRequests.push_back(request);
    }
    const auto thread = fullThread();

    DiscardingSink discard;
    // The sink is installed by the address of a local, so it must be uninstalled before this
    // function returns.
    RequestSink::install(&discard);
    for (auto _ : state) {
        // The merge changes the store, so each pass needs a new one. Building it and filling the
        // thread stay outside the measured time; its destruction at the end of the body falls
        // inside.
        state.PauseTiming();
        LetterStore store;
        // User 12 is the other side of the letters in fullThread, and the number also appears in
        // the file names removed below.
        store.setOwnUserIdSource([] { return 12; });
        for (const auto& r : thread) {
            store.threadOf(7).push_back(r.letter);
        }
        store.markThreadChanged(7);
        state.ResumeTiming();
        store.setNoReadLetterResponse(answer);
    }
    RequestSink::install(nullptr);

    // rmdir removes only an empty folder, so both files go first. Their names carry own id 12 and
    // partner 7 and must follow the ids used above.
    for (const char* name : { "SortNoRead_12.txt", "PersonalChat_12_7.txt" }) {
        std::remove((std::string(pattern) + "/" + name).c_str());
    }
    ::rmdir(pattern);
}
BENCHMARK(BM_MergeUnreadAnswer);

} // namespace
