/*
 * Converts letter records to and from the bytes of the two letter files, and reads or replaces
 * such files whole. Encoding writes the count, zero-fills room for all records and lets a per-type
 * function place each field at its offset. Decoding first works out where the count ends and how
 * many whole records follow, then reads the same offsets back. The encode and decode functions of
 * a type must therefore change together, along with the record size. The class keeps no state, and
 * file access is separate from conversion, so callers join the two steps.
 */
#include "data/LetterFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace {

// The largest 19-digit number, just under 10^19, is below 2^64 (about 1.8 * 10^19), so the sum in
// recordCount cannot overflow.
constexpr size_t kMaxCountDigits = 19; // keeps the value inside 64 bits

// Record layout offsets shared by both files.
constexpr size_t kKeyAt = 0;
// Each offset is the one before plus that field's width: 8 + 128 = 136, and 392 + 1024 = 1416.
// Moving one shifts all later ones and makes existing files unreadable.
constexpr size_t kIdAt = 4;
constexpr size_t kNameAt = 8;
constexpr size_t kPortraitAt = 136;
constexpr size_t kTimeAt = 264;
constexpr size_t kContentAt = 392;
constexpr size_t kTypeAt = 1416;
// From here the two layouts differ: an inbox record ends at 1424 + 4 = 1428, a thread record at
// 1424 + 1024 = 2448.
constexpr size_t kInboxUnreadAt = 1420;
constexpr size_t kInboxVipAt = 1424;
constexpr size_t kThreadReceiverIdAt = 1420;
constexpr size_t kThreadReceiverNameAt = 1424;

void putInt(char* record, size_t at, int32_t value)
{
    // Shifting an unsigned value gives the same low-byte-first order on any processor, negatives
    // included: -2 is stored as FE FF FF FF.
    const uint32_t bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) {
        record[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

int32_t getInt(const char* record, size_t at)
{
    uint32_t bits = 0;
    for (size_t i = 0; i < 4; ++i) {
        // The step through unsigned char stops a byte of 0x80 or more from being sign-extended
        // over the higher bytes.
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(record[at + i])) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

void putText(char* record, size_t at, size_t field, const std::string& text)
{
    // At most field - 1 bytes are copied and no terminator is written; it comes from the zero fill
    // in encodeAll, so the record must be zeroed beforehand.
    const std::string fitted = LetterFiles::fitText(text, field);
    std::memcpy(record + at, fitted.data(), fitted.size());
}

std::string getText(const char* record, size_t at, size_t field)
{
    const char* start = record + at;
    // The search stops at the field's end, so a text without a terminator takes the whole field
    // and never runs into the next one.
    const void* end = std::memchr(start, '\0', field);
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - start) : field;
    return std::string(start, length);
}

template <typename Record, typename Encode>
std::string encodeAll(const std::vector<Record>& records, size_t recordSize, Encode encode)
{
    std::string bytes = std::to_string(records.size());
    const size_t first = bytes.size();
    // The full size is set before any record is written, so the pointers passed to encode stay
    // valid. Two inbox records give 1 + 2 * 1428 = 2857 bytes; no records give just "0".
    bytes.resize(first + records.size() * recordSize, '\0');
    for (size_t i = 0; i < records.size(); ++i) {
        encode(&bytes[first + i * recordSize], records[i]);
    }
    return bytes;
}

template <typename Record, typename Decode>
std::vector<Record> decodeAll(const std::string& bytes, size_t recordSize, Decode decode)
{
    size_t at = 0;
    // Also sets at to the first record's offset, which the loop below relies on.
    const size_t count = LetterFiles::recordCount(bytes, recordSize, at);
    std::vector<Record> records(count);
    for (size_t i = 0; i < count; ++i) {
        decode(bytes.data() + at + i * recordSize, records[i]);
    }
    return records;
}

} // namespace

std::string LetterFiles::inboxFileName(int ownUserId)
{
    return "SortNoRead_" + std::to_string(ownUserId) + ".txt";
}

// The own id comes first, so users 7 and 12 have different files for the same thread:
// "PersonalChat_7_12.txt" and "PersonalChat_12_7.txt".
std::string LetterFiles::threadFileName(int ownUserId, int partnerUserId)
{
    return "PersonalChat_" + std::to_string(ownUserId) + "_" + std::to_string(partnerUserId) + ".txt";
}

std::string LetterFiles::fitText(const std::string& text, size_t fieldSize)
{
    if (fieldSize == 0) {
        return std::string();
    }
    const size_t room = fieldSize - 1;
    if (text.size() <= room) {
        return text;
    }
    // Cut before the character that would straddle the end: back over continuation bytes.
    size_t cut = room;
    // text[cut] is the first byte left out; while it is a continuation byte, the cut lies inside a
    // character. With 43 three-byte characters (129 bytes) and a field of 128, cut goes from 127
    // to 126 and keeps 42 whole characters.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut);
}

size_t LetterFiles::recordCount(const std::string& bytes, size_t recordSize, size_t& firstRecord)
{
    size_t digits = 0;
    while (digits < bytes.size() && digits < kMaxCountDigits && bytes[digits] >= '0' && bytes[digits] <= '9') {
        ++digits;
    }
    // The prefix that accounts for the whole file. Two prefixes cannot both fit: their lengths
    // differ by fewer bytes than one record.
    uint64_t value = 0;
    // Tries the shortest prefix first. One inbox record with key 50 starts with the byte '2', so
    // the file begins "12" and is 1429 bytes long: length 1 leaves 1428 bytes, exactly one record,
    // and the '2' stays part of the key.
    for (size_t length = 1; length <= digits; ++length) {
        value = value * 10 + static_cast<uint64_t>(bytes[length - 1] - '0');
        const uint64_t rest = bytes.size() - length;
        if (rest % recordSize == 0 && rest / recordSize == value) {
            firstRecord = length;
            return static_cast<size_t>(value);
        }
    }
    // Short or damaged: the greedy count, limited to the whole records present.
    firstRecord = digits;
    // A file of "3", one whole inbox record and 100 more bytes gives 1528 / 1428 = 1, so one
    // record is read instead of three. An empty file gives 0. recordSize must not be 0.
    const uint64_t whole = (bytes.size() - digits) / recordSize;
    return static_cast<size_t>(value < whole ? value : whole);
}

std::string LetterFiles::encodeInbox(const std::vector<InboxRecord>& records)
{
    return encodeAll(records, kInboxRecordSize, [](char* record, const InboxRecord& in) {
        const PackageNoReadLetter& s = in.summary;
        // The key is stored apart from the partner id, and decodeInbox restores both without
        // comparing them.
        putInt(record, kKeyAt, in.key);
        putInt(record, kIdAt, s.partnerId);
        putText(record, kNameAt, kShortTextField, s.partnerName);
        putText(record, kPortraitAt, kShortTextField, s.portrait);
        putText(record, kTimeAt, kShortTextField, s.time);
        putText(record, kContentAt, kLongTextField, s.content);
        putInt(record, kTypeAt, s.letterType);
        putInt(record, kInboxUnreadAt, s.unreadCount);
        putInt(record, kInboxVipAt, s.vipFlag);
    });
}

std::string LetterFiles::encodeThread(const std::vector<ThreadRecord>& records)
{
    return encodeAll(records, kThreadRecordSize, [](char* record, const ThreadRecord& in) {
        const SendMsgBody& l = in.letter;
        putInt(record, kKeyAt, in.key);
        putInt(record, kIdAt, l.getSendUserId());
        putText(record, kNameAt, kShortTextField, l.getSendUserName());
        putText(record, kPortraitAt, kShortTextField, l.getPortrait());
        putText(record, kTimeAt, kShortTextField, l.getTime());
        putText(record, kContentAt, kLongTextField, l.getContent());
        putInt(record, kTypeAt, l.getLetterType());
        putInt(record, kThreadReceiverIdAt, l.getReceiveUserId());
        putText(record, kThreadReceiverNameAt, kLongTextField, l.getReceiveUserName());
    });
}

std::vector<LetterFiles::InboxRecord> LetterFiles::decodeInbox(const std::string& bytes)
{
    return decodeAll<InboxRecord>(bytes, kInboxRecordSize, [](const char* record, InboxRecord& out) {
        PackageNoReadLetter& s = out.summary;
        out.key = getInt(record, kKeyAt);
        s.partnerId = getInt(record, kIdAt);
        s.partnerName = getText(record, kNameAt, kShortTextField);
        s.portrait = getText(record, kPortraitAt, kShortTextField);
        s.time = getText(record, kTimeAt, kShortTextField);
        s.content = getText(record, kContentAt, kLongTextField);
        s.letterType = getInt(record, kTypeAt);
        s.unreadCount = getInt(record, kInboxUnreadAt);
        // The lowest byte is enough because putInt writes it first: a flag of 1 is stored as 01 00
        // 00 00.
        s.vipFlag = static_cast<uint8_t>(record[kInboxVipAt]);
    });
}

std::vector<LetterFiles::ThreadRecord> LetterFiles::decodeThread(const std::string& bytes)
{
    return decodeAll<ThreadRecord>(bytes, kThreadRecordSize, [](const char* record, ThreadRecord& out) {
        SendMsgBody& l = out.letter;
        out.key = getInt(record, kKeyAt);
        l.setSendUserId(getInt(record, kIdAt));
        l.setSendUserName(getText(record, kNameAt, kShortTextField));
        l.setPortrait(getText(record, kPortraitAt, kShortTextField));
        l.setTime(getText(record, kTimeAt, kShortTextField));
        l.setContent(getText(record, kContentAt, kLongTextField));
        l.setLetterType(getInt(record, kTypeAt));
        l.setReceiveUserId(getInt(record, kThreadReceiverIdAt));
        // Reads with the long field size, as encodeThread wrote it; the sender's name has only the
        // short one.
        l.setReceiveUserName(getText(record, kThreadReceiverNameAt, kLongTextField));
    });
}

bool LetterFiles::readFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char chunk[16384];
    bool ok = true;
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.append(chunk, got);
        // A short read means either the end or an error, and only ferror tells them apart. A file
        // of exactly 16384 bytes takes a second read that returns 0.
        if (got < sizeof chunk) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok) {
        // Drops what was read before the error, so a partial file is not decoded as if it were
        // short.
        bytes.clear();
    }
    return ok;
}

bool LetterFiles::replaceFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        ENGINE_WARN("letter file %s cannot be written (errno %d)", temporary.c_str(), errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered data and can fail even after a full fwrite, so its result counts
    // too. It runs after a failed write as well, so the handle is always released.
    const bool closed = std::fclose(file) == 0;
    // The rename is reached only when both earlier steps succeeded, so an incomplete temporary
    // file never replaces the target.
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ENGINE_WARN("letter file %s cannot be written (errno %d)", path.c_str(), errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
