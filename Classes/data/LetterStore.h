#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Notifications.h"
#include "data/SendMsgBody.h"
#include "net/LetterRecords.h"

class BaseRequest;
class UserNoReadLetterResponse;
class UserReadLetterResponse;
class UserReviceLetterResponse;
class UserSendLetterResponse;

// The letters of the session: the inbox of private threads, the notices (friend requests and other
// system letters), the unread summaries, and per partner the thread of letters exchanged. The inbox
// and the notices live in "SortNoRead_<own id>.txt", each thread in "PersonalChat_<own id>_<partner
// id>.txt" (see LetterFiles), both in the writable folder; each thread's unread count lives in the
// user defaults under "noreaditemcount_<own id>_<partner id>_<letter type>".
//
// The files are read once per session, before anything can write them: by the home page when it opens
// the social screen, or else by the first merge of unread summaries or the first save, so stored
// threads are never overwritten by a session that has not seen them yet. A partner's thread file is
// also read the first time that partner's thread is used, wherever it is opened from. Without an own
// user id (not logged in) no file is read or written.
//
// Letter types: 0 a private letter, 3 ignored, any other value a notice. Drawing thread only.
class LetterStore
{
public:
    using SummaryPair = std::pair<int32_t, PackageNoReadLetter>; // (partner user id, summary)

    static constexpr size_t kMaxThreads = 20; // inbox pairs kept, and notice pairs kept
    static constexpr size_t kMaxStoredLetters = 50; // letters written per thread file
    static constexpr const char* kUnreadNotification = notify::EVENT_ACK_USER_HAS_NOREADLETTER;

    LetterStore();

    // Where the own user id comes from (the session's own player); 0 until one is set.
    void setOwnUserIdSource(std::function<int32_t()> source) { m_ownUserId = std::move(source); }
    int32_t ownUserId() const { return m_ownUserId ? m_ownUserId() : 0; }

    // Writes the inbox file and every changed thread.
    void saveChatFile();
    // Reads the inbox file and the thread files of its private threads; at most once per session.
    void readChatFile();
    bool chatFilesRead() const { return m_filesRead; }
    // True until the first unread-summaries answer of the session has merged the file threads.
    bool isFirstLoad() const { return m_firstLoad; }

    // The answer to the unread-summaries request: merge, save, post kUnreadNotification.
    void setNoReadLetterResponse(const UserNoReadLetterResponse& answer);
    // A letter pushed by the server: kept as the last received letter, then the unread summaries are
    // asked for.
    void setUserReceiveLetters(const UserReviceLetterResponse& letter);
    // Sends the unread-summaries request; false when it could not be sent.
    bool getNoReadLetter();
    // The letters the server returned for the opened thread, and the result of the last send.
    void setReadLetterResponse(const UserReadLetterResponse& answer);
    void setSendMsgResponse(const UserSendLetterResponse& answer);

    // Adds a summary to the unread list, unless its partner id is below 1 or the own id, a thread is
    // open, or an entry of the same partner and type is there already.
    void saveNoReadList(const PackageNoReadLetter& summary);
    // Removes every unread entry of the summary's partner and type.
    void deleteNoReadLetter(const PackageNoReadLetter& summary);

    // The persisted unread count of (own id, partner, type); the setters flush the user defaults.
    void setNoReadListLetterItemCount(int32_t partner, int32_t count, int32_t type);
    int getNoReadListLetterItemCount(int32_t partner, int32_t type) const;
    void resetNoReadItemLetterCount(int32_t partner, int32_t type);
    static std::string unreadCountKey(int32_t ownId, int32_t partner, int32_t type);

    // True while any thread is open, whichever partner is asked about.
    bool isChatingToPlayer(int32_t partner) const;
    // The inbox newest first by time text (compared as text); equal times keep their order.
    void sortLetter();
    // The inbox rebuilt from the partner map (ascending partner id), sorted, at most kMaxThreads.
    void rebuildInbox();

    // The thread open on the letter screen; 0 or less when none. Opening a thread loads its file if
    // the thread is not in memory yet.
    void setOpenPartnerId(int32_t partner);
    int32_t openPartnerId() const { return m_openPartnerId; }

    // A partner's thread, read from its file first when it is not in memory yet; created empty when
    // there is none.
    std::vector<SendMsgBody>& threadOf(int32_t partner);
    bool hasThread(int32_t partner) const { return m_threads.count(partner) != 0; }
    const std::map<int32_t, std::vector<SendMsgBody>>& threads() const { return m_threads; }
    // Empties a partner's thread, including the history its file holds.
    void clearThread(int32_t partner);
    // Marks a thread as changed since it was written; the next save writes its file.
    void markThreadChanged(int32_t partner) { m_changed[partner] = true; }
    bool isThreadChanged(int32_t partner) const;

    // The summaries of the last unread-summaries answer, as they came.
    std::vector<PackageNoReadLetter> serverSummaries;
    // Partner user id to the newest private summary.
    std::map<int32_t, PackageNoReadLetter> partnerMap;
    // Private threads, newest first, at most kMaxThreads after every merge and save.
    std::vector<SummaryPair> inbox;
    // Notices (types other than 0 and 3), each partner once.
    std::vector<SummaryPair> notices;
    // Summaries not looked at yet, each (partner, type) once.
    std::vector<PackageNoReadLetter> unreadList;
    // Private threads read from the inbox file, waiting for the first merge.
    std::vector<SummaryPair> fileThreads;
    // The last letter the server pushed.
    SendMsgBody lastReceivedLetter;
    // The letters of the opened thread as the server returned them, and the last send's result.
    std::vector<PackageReadLetter> openedThreadLetters;
    int32_t sendLetterResult = 0;

private:
    void readThreadFile(int32_t ownId, int32_t partner);
    void writeInboxFile(int32_t ownId);
    void writeThreadFile(int32_t ownId, int32_t partner, const std::vector<SendMsgBody>& thread);
    bool noticeFrom(int32_t partner) const;
    std::string folder() const;

    std::function<int32_t()> m_ownUserId;
    bool m_filesRead = false;
    bool m_firstLoad = true;
    int32_t m_openPartnerId = -1;
    std::map<int32_t, std::vector<SendMsgBody>> m_threads;
    std::map<int32_t, bool> m_changed;
    // Partners whose thread file has been consulted this session (read, missing or empty).
    std::set<int32_t> m_threadFilesSeen;
};
