/*
 * Keeps private letter threads and notices in memory, merges them with the server's unread
 * summaries and writes them back to the letter files. Summaries read from disk wait in fileThreads
 * until the first server answer moves them into partnerMap, from which inbox is then rebuilt,
 * sorted and cut. Thread contents load separately, on first use, and go back to disk only when
 * marked changed. Reading has to come before writing, so saving and merging both start with
 * readChatFile. A pushed letter is not merged directly: it triggers a request whose answer runs
 * the merge.
 */
#include "data/LetterStore.h"

#include <algorithm>

#include "data/LetterFiles.h"
#include "engine/FileAccess.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefaults.h"
#include "net/LetterMessages.h"
#include "net/RequestSink.h"

namespace {

constexpr int32_t kPrivateLetter = 0;
constexpr int32_t kIgnoredLetter = 3;

// Times compare as text, so the order is right only if all of them share one fixed-width format:
// "9:05" would count as newer than "10:00", because '9' is greater than '1'. The comparison must
// stay strict, since std::stable_sort requires equal elements to compare false both ways.
bool newerFirst(const LetterStore::SummaryPair& a, const LetterStore::SummaryPair& b)
{
    return a.second.time > b.second.time;
}

// Cuts from the back, so the order of the list decides which pairs survive; a list meant to keep
// its newest pairs must be sorted before the call.
void keepAtMost(std::vector<LetterStore::SummaryPair>& pairs, size_t limit)
{
    if (pairs.size() > limit) {
        pairs.resize(limit);
    }
}

} // namespace

LetterStore::LetterStore() = default;

std::string LetterStore::folder() const { return engine::FileAccess::shared().writableFolder(); }

// Own id 7, partner 12 and type 0 give "noreaditemcount_7_12_0". Counts already stored are found
// only by this exact text, so a changed format would make them read as 0.
std::string LetterStore::unreadCountKey(int32_t ownId, int32_t partner, int32_t type)
{
    return "noreaditemcount_" + std::to_string(ownId) + "_" + std::to_string(partner) + "_" + std::to_string(type);
}

// Looks at the partner alone, not the letter type, so a friend request and another system letter
// from one partner share a single notice.
bool LetterStore::noticeFrom(int32_t partner) const
{
    return std::any_of(notices.begin(), notices.end(), [partner](const SummaryPair& p) { return p.first == partner; });
}

bool LetterStore::isThreadChanged(int32_t partner) const
{
    // A partner without an entry counts as unchanged; find is used because operator[] would insert
    // one and is not allowed in a const method.
    const auto it = m_changed.find(partner);
    return it != m_changed.end() && it->second;
}

// ---- Reading -------------------------------------------------------------------------------------

void LetterStore::readChatFile()
{
    const int32_t own = ownUserId();
    // Without an own id this returns before m_filesRead is set, so a call made after login still
    // reads the files.
    if (m_filesRead || own <= 0) {
        return;
    }
    m_filesRead = true;

    std::string bytes;
    if (LetterFiles::readFile(folder() + LetterFiles::inboxFileName(own), bytes)) {
        for (LetterFiles::InboxRecord& record : LetterFiles::decodeInbox(bytes)) {
            PackageNoReadLetter& summary = record.summary;
            if (record.key <= 0 || summary.partnerId <= 0 || summary.letterType == kIgnoredLetter) {
                continue;
            }
            if (summary.letterType == kPrivateLetter) {
                // The summary is moved from here, which is allowed because nothing in this branch
                // uses it afterwards; the notice branch copies it, since saveNoReadList still
                // needs it.
                fileThreads.emplace_back(record.key, std::move(summary));
            } else if (!noticeFrom(record.key)) {
                notices.emplace_back(record.key, summary);
                saveNoReadList(summary);
            }
        }
    }
    for (const SummaryPair& thread : fileThreads) {
        readThreadFile(own, thread.first);
    }
}

void LetterStore::readThreadFile(int32_t ownId, int32_t partner)
{
    // The partner is recorded before the file is opened, so a missing or empty file is not tried
    // again either.
    if (!m_threadFilesSeen.insert(partner).second) {
        return;
    }
    std::string bytes;
    if (!LetterFiles::readFile(folder() + LetterFiles::threadFileName(ownId, partner), bytes)) {
        return;
    }
    std::vector<SendMsgBody> letters;
    int32_t key = 0;
    for (LetterFiles::ThreadRecord& record : LetterFiles::decodeThread(bytes)) {
        if (record.key <= 0 || record.letter.getSendUserId() <= 0) {
            continue;
        }
        letters.push_back(std::move(record.letter));
        key = record.key;
    }
    // A thread already in memory is newer than its file and keeps its own changed mark.
    if (key > 0 && m_threads.emplace(key, std::move(letters)).second) {
        m_changed[key] = false;
    }
}

// The returned reference stays valid while other threads are added, because std::map does not move
// its elements on insertion.
std::vector<SendMsgBody>& LetterStore::threadOf(int32_t partner)
{
    const auto it = m_threads.find(partner);
    if (it != m_threads.end()) {
        return it->second;
    }
    const int32_t own = ownUserId();
    if (own > 0 && partner > 0) {
        readThreadFile(own, partner);
    }
    return m_threads[partner];
}

void LetterStore::clearThread(int32_t partner)
{
    // Going through threadOf first marks the file as consulted, so a later read cannot bring the
    // old letters back; the changed mark then makes the next save overwrite the file with no
    // records.
    threadOf(partner).clear();
    markThreadChanged(partner);
}

void LetterStore::setOpenPartnerId(int32_t partner)
{
    m_openPartnerId = partner;
    if (partner > 0) {
        threadOf(partner);
    }
}

// ---- Writing -------------------------------------------------------------------------------------

void LetterStore::saveChatFile()
{
    const int32_t own = ownUserId();
    if (own <= 0) {
        return;
    }
    // Whatever the files hold must be in memory before they are replaced.
    readChatFile();

    keepAtMost(inbox, kMaxThreads);
    keepAtMost(notices, kMaxThreads);
    writeInboxFile(own);

    for (auto& [partner, changed] : m_changed) {
        if (!changed) {
            continue;
        }
        changed = false;
        // A thread that was never in memory has nothing newer than its file.
        const auto thread = m_threads.find(partner);
        if (thread != m_threads.end()) {
            writeThreadFile(own, partner, thread->second);
        }
    }
}

void LetterStore::writeInboxFile(int32_t ownId)
{
    // Works on a copy, so the waiting file threads reach the disk without appearing in inbox
    // before the merge.
    std::vector<SummaryPair> privateThreads = inbox;
    if (m_firstLoad && !fileThreads.empty()) {
        // The threads read from the file are not merged yet: keep them in the file too.
        for (const SummaryPair& waiting : fileThreads) {
            // When a partner is in both lists, the summary in memory wins. With 18 inbox pairs and
            // 5 waiting, one of them already shown, 22 pairs remain, and the cut below leaves the
            // newest 20.
            const bool shown = std::any_of(privateThreads.begin(), privateThreads.end(),
                [&waiting](const SummaryPair& p) { return p.first == waiting.first; });
            if (!shown) {
                privateThreads.push_back(waiting);
            }
        }
        std::stable_sort(privateThreads.begin(), privateThreads.end(), newerFirst);
        keepAtMost(privateThreads, kMaxThreads);
    }

    std::vector<LetterFiles::InboxRecord> records;
    records.reserve(privateThreads.size() + notices.size());
    // Private threads and notices share one file without a separator; readChatFile tells them
    // apart by letter type.
    for (const auto* pairs : { &privateThreads, &notices }) {
        for (const SummaryPair& pair : *pairs) {
            if (pair.first > 0 && pair.second.partnerId > 0) {
                records.push_back({ pair.first, pair.second });
            }
        }
    }
    LetterFiles::replaceFile(folder() + LetterFiles::inboxFileName(ownId), LetterFiles::encodeInbox(records));
}

void LetterStore::writeThreadFile(int32_t ownId, int32_t partner, const std::vector<SendMsgBody>& thread)
{
    std::vector<LetterFiles::ThreadRecord> records;
    if (partner > 0) {
        // Skips the oldest letters at the front: with 60 letters, first is 10 and letters 10 to 59
        // are considered. Those with sender id 0 are left out without older ones taking their
        // place, so fewer than 50 may be written. The thread in memory is not shortened.
        const size_t first = thread.size() > kMaxStoredLetters ? thread.size() - kMaxStoredLetters : 0;
        records.reserve(thread.size() - first);
        for (size_t i = first; i < thread.size(); ++i) {
            if (thread[i].getSendUserId() != 0) {
                records.push_back({ partner, thread[i] });
            }
        }
    }
    LetterFiles::replaceFile(folder() + LetterFiles::threadFileName(ownId, partner), LetterFiles::encodeThread(records));
}

// ---- Merging -------------------------------------------------------------------------------------

void LetterStore::setNoReadLetterResponse(const UserNoReadLetterResponse& answer)
{
    // An answer may come before the social screen ever asked for the files.
    readChatFile();

    const int32_t own = ownUserId();
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    serverSummaries = answer.letters;
    for (const PackageNoReadLetter& summary : serverSummaries) {
        saveNoReadList(summary);
        defaults.setInt(unreadCountKey(own, summary.partnerId, summary.letterType), summary.unreadCount);
    }

    // File threads must enter partnerMap before the server's summaries, which then overwrite them;
    // the other way round, emplace would still keep the server's entry, but partners known only
    // from the file are needed before the rebuild too. Clearing m_firstLoad here makes the save
    // below write inbox as it stands.
    if (m_firstLoad) {
        for (SummaryPair& waiting : fileThreads) {
            partnerMap.emplace(waiting.first, std::move(waiting.second));
        }
        fileThreads.clear();
        m_firstLoad = false;
    }

    // Private summaries replace their thread's; notices join the notices once per partner; type 3 is
    // ignored.
    for (const PackageNoReadLetter& summary : serverSummaries) {
        if (summary.letterType == kPrivateLetter) {
            partnerMap[summary.partnerId] = summary;
        } else if (summary.letterType != kIgnoredLetter && !noticeFrom(summary.partnerId)) {
            notices.emplace_back(summary.partnerId, summary);
        }
    }

    for (const PackageLetterAddFriend& request : answer.friendRequests) {
        // A repeated request from a partner who already has a notice changes neither that notice
        // nor the stored count.
        if (noticeFrom(request.playerId)) {
            continue;
        }
        PackageNoReadLetter summary;
        summary.partnerId = request.playerId;
        summary.partnerName = request.partnerName;
        summary.portrait = request.portrait;
        summary.time = request.time;
        summary.content = request.content;
        summary.letterType = request.letterType;
        summary.unreadCount = 1;
        notices.emplace_back(request.playerId, summary);
        saveNoReadList(summary);
        defaults.setInt(unreadCountKey(own, summary.partnerId, summary.letterType), 1);
    }
    defaults.flush();

    // The rebuild must precede the save, which writes inbox and not partnerMap. The notification
    // comes last, so its observers find the merged lists.
    rebuildInbox();
    saveChatFile();
    engine::NotificationCenter::shared().post(kUnreadNotification);
}

void LetterStore::rebuildInbox()
{
    // Only inbox is cut; partnerMap keeps threads beyond the limit, and a newer summary can bring
    // such a thread back. As the map runs by ascending partner id and the sort is stable, equal
    // times end up in that order.
    inbox.assign(partnerMap.begin(), partnerMap.end());
    sortLetter();
    keepAtMost(inbox, kMaxThreads);
}

void LetterStore::sortLetter() { std::stable_sort(inbox.begin(), inbox.end(), newerFirst); }

// ---- Letters and requests ------------------------------------------------------------------------

void LetterStore::setUserReceiveLetters(const UserReviceLetterResponse& letter)
{
    SendMsgBody received;
    received.setSendUserId(letter.senderId);
    received.setSendUserName(letter.senderName);
    received.setPortrait(letter.portrait);
    received.setTime(letter.time);
    received.setContent(letter.content);
    received.setLetterType(letter.letterType);
    received.setReceiveUserId(letter.receiverId);
    received.setReceiveUserName(letter.receiverName);
    lastReceivedLetter = received;
    getNoReadLetter();
}

bool LetterStore::getNoReadLetter()
{
    UserNoReadLetterRequest request;
    return RequestSink::send(request);
}

// Leaves the threads in m_threads and their files untouched.
void LetterStore::setReadLetterResponse(const UserReadLetterResponse& answer) { openedThreadLetters = answer.letters; }

void LetterStore::setSendMsgResponse(const UserSendLetterResponse& answer) { sendLetterResult = answer.result; }

// ---- Unread list and counts ----------------------------------------------------------------------

void LetterStore::saveNoReadList(const PackageNoReadLetter& summary)
{
    if (summary.partnerId < 1 || summary.partnerId == ownUserId() || m_openPartnerId > 0) {
        return;
    }
    const bool listed = std::any_of(unreadList.begin(), unreadList.end(), [&summary](const PackageNoReadLetter& s) {
        return s.partnerId == summary.partnerId && s.letterType == summary.letterType;
    });
    // An entry already listed keeps its old content and time; the new summary is dropped.
    if (!listed) {
        unreadList.push_back(summary);
    }
}

// The argument must not refer to an element of unreadList itself, because std::remove_if shifts
// elements while the predicate still reads it.
void LetterStore::deleteNoReadLetter(const PackageNoReadLetter& summary)
{
    unreadList.erase(std::remove_if(unreadList.begin(), unreadList.end(),
                         [&summary](const PackageNoReadLetter& s) {
                             return s.partnerId == summary.partnerId && s.letterType == summary.letterType;
                         }),
        unreadList.end());
}

void LetterStore::setNoReadListLetterItemCount(int32_t partner, int32_t count, int32_t type)
{
    engine::UserDefaults& defaults = engine::UserDefaults::shared();
    defaults.setInt(unreadCountKey(ownUserId(), partner, type), count);
    defaults.flush();
}

int LetterStore::getNoReadListLetterItemCount(int32_t partner, int32_t type) const
{
    return engine::UserDefaults::shared().getInt(unreadCountKey(ownUserId(), partner, type), 0);
}

// Stores 0 instead of removing the key; the next summary for this partner and type writes the
// server's count over it.
void LetterStore::resetNoReadItemLetterCount(int32_t partner, int32_t type)
{
    setNoReadListLetterItemCount(partner, 0, type);
}

bool LetterStore::isChatingToPlayer(int32_t partner) const
{
    (void)partner;
    return m_openPartnerId > 0;
}
