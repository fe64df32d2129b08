#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/SendMsgBody.h"
#include "net/LetterRecords.h"

// The two letter files kept in the writable folder between sessions.
//
// "SortNoRead_<own id>.txt" holds the inbox and the notices, "PersonalChat_<own id>_<partner id>.txt"
// one private thread. Both are the record count as decimal text (no sign, no separator) followed
// directly by fixed-size records: little-endian integers and zero-terminated texts in fields of 128 or
// 1024 bytes. Inbox record (1428 bytes):
//     0 key, 4 partner id, 8 name[128], 136 portrait[128], 264 time[128], 392 content[1024],
//     1416 letter type, 1420 unread count, 1424 VIP flag (low byte of an i32)
// Thread record (2448 bytes):
//     0 key, 4 sender id, 8 sender name[128], 136 portrait[128], 264 time[128], 392 content[1024],
//     1416 letter type, 1420 receiver id, 1424 receiver name[1024]
//
// Written records are zero-filled, and a text longer than its field is cut at the last whole UTF-8
// character that leaves room for the terminator. Reading bounds every text by its field, terminator
// or not. Because the count runs straight into binary data, the count is taken as the digit prefix
// that makes the file exactly prefix + count records long (so a first record whose first byte is a
// digit reads right); a file that no prefix fits (cut short or damaged) gives the greedy count, and
// only the whole records present are read. Files are replaced through a temporary name, so a crash
// mid-write never leaves a half file.
class LetterFiles
{
public:
    static constexpr size_t kInboxRecordSize = 1428;
    static constexpr size_t kThreadRecordSize = 2448;
    static constexpr size_t kShortTextField = 128;
    static constexpr size_t kLongTextField = 1024;

    struct InboxRecord
    {
        int32_t key = 0; // the partner the pair is kept under
        PackageNoReadLetter summary;
    };
    struct ThreadRecord
    {
        int32_t key = 0; // the partner the thread is kept under
        SendMsgBody letter;
    };

    static std::string inboxFileName(int ownUserId);
    static std::string threadFileName(int ownUserId, int partnerUserId);

    // Whole file contents: the count of the records given, then each record.
    static std::string encodeInbox(const std::vector<InboxRecord>& records);
    static std::string encodeThread(const std::vector<ThreadRecord>& records);
    // Every whole record the count and the file's length allow, unfiltered.
    static std::vector<InboxRecord> decodeInbox(const std::string& bytes);
    static std::vector<ThreadRecord> decodeThread(const std::string& bytes);

    // How many records to read and where the first one starts (see the class comment).
    static size_t recordCount(const std::string& bytes, size_t recordSize, size_t& firstRecord);
    // The text as it fits a field of this size with its terminator.
    static std::string fitText(const std::string& text, size_t fieldSize);

    // False when the file cannot be opened or read; bytes is then empty.
    static bool readFile(const std::string& path, std::string& bytes);
    // Writes a temporary file beside the target and renames it over the target. False (and the target
    // untouched) when any step fails.
    static bool replaceFile(const std::string& path, const std::string& bytes);
};
