/*
 * Letter files are checked against bytes laid out by hand: a decimal count directly followed by
 * records of fixed size, 1428 bytes in the inbox file and 2448 in a thread file. Records are
 * encoded and compared with that layout, decoded from it, and sent through both directions.
 * Because nothing separates the count from the first record, and files may be cut or damaged, much
 * of the work goes into inputs where the count and the bytes behind it disagree. The last test
 * covers writing to disk, where a file is replaced as a whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "data/LetterFiles.h"

namespace {

// Hand-built records: offsets written out here, independent of the reader and writer.
struct RawRecord
{
    std::string bytes;
    // The record starts as zeros, so padding and text terminators need no writing, and a
    // byte-for-byte comparison also demands zeros in the unused bytes.
    explicit RawRecord(size_t size) : bytes(size, '\0') {}
    // Writes the lowest byte first, whatever the byte order of the machine. The cast to unsigned
    // gives negative values defined bits: -300 is FFFFFED4 and is written as D4 FE FF FF.
    RawRecord& i32(size_t at, int32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    // Copies the characters without a terminator and does not check the field's size, so the
    // caller must keep the text inside the record. A 128-byte text fills a name field to its last
    // byte.
    RawRecord& text(size_t at, const std::string& value)
    {
        std::memcpy(&bytes[at], value.data(), value.size());
        return *this;
    }
};

// The name, portrait and time take 128 bytes each, from 8, 136 and 264. The content takes 1024
// bytes from 392, which puts the type at 1416, the unread count at 1420 and the VIP flag at 1424.
RawRecord inboxRecord(int32_t key, int32_t partner, int32_t type = 0)
{
    RawRecord r(1428);
    r.i32(0, key).i32(4, partner).text(8, "Lin").text(136, "p/7.png").text(264, "2024-05-01 10:20:30");
    r.text(392, "see you").i32(1416, type).i32(1420, 2).i32(1424, 1);
    return r;
}

// Up to 1420 the layout matches the inbox record. Then come the receiver's id and a 1024-byte
// receiver name, which ends the record at 1424 + 1024 = 2448.
RawRecord threadRecord(int32_t key, int32_t sender)
{
    RawRecord r(2448);
    r.i32(0, key).i32(4, sender).text(8, "Lin").text(136, "").text(264, "2024-05-01 10:20:30");
    r.text(392, "hello").i32(1416, 0).i32(1420, 12).text(1424, "Me");
    return r;
}

// The count is text given by the caller, so it can be empty or differ from the number of records,
// and the tail can hold part of a record or junk.
std::string file(const std::string& count, const std::vector<RawRecord>& records, const std::string& tail = "")
{
    std::string bytes = count;
    for (const RawRecord& r : records) {
        bytes += r.bytes;
    }
    return bytes + tail;
}

} // namespace

TEST(LetterFiles, WritesOneRecordOfEachFileByteForByte)
{
    LetterFiles::InboxRecord inbox;
    inbox.key = 7;
    inbox.summary.partnerId = 7;
    inbox.summary.vipFlag = 1;
    inbox.summary.partnerName = "Lin";
    inbox.summary.portrait = "p/7.png";
    inbox.summary.time = "2024-05-01 10:20:30";
    inbox.summary.content = "see you";
    inbox.summary.letterType = 0;
    inbox.summary.unreadCount = 2;
    EXPECT_EQ(LetterFiles::encodeInbox({ inbox }), file("1", { inboxRecord(7, 7) }));

    LetterFiles::ThreadRecord thread;
    thread.key = 7;
    // A negative id checks the signed encoding. Portrait and letter type are left unset and must
    // be written as empty text and 0.
    thread.letter.setSendUserId(-300);
    thread.letter.setSendUserName("Lin");
    thread.letter.setTime("2024-05-01 10:20:30");
    thread.letter.setContent("hello");
    thread.letter.setReceiveUserId(12);
    thread.letter.setReceiveUserName("Me");
    EXPECT_EQ(LetterFiles::encodeThread({ thread }), file("1", { threadRecord(7, -300) }));

    // An empty list gives a file with the count 0, not an empty file.
    EXPECT_EQ(LetterFiles::encodeInbox({}), "0");
    EXPECT_EQ(LetterFiles::inboxFileName(12), "SortNoRead_12.txt");
    EXPECT_EQ(LetterFiles::threadFileName(12, 7), "PersonalChat_12_7.txt");
}

TEST(LetterFiles, RoundTripKeepsEveryField)
{
    // Twelve records make the count two digits long.
    std::vector<LetterFiles::InboxRecord> inbox(12);
    for (int i = 0; i < 12; ++i) {
        PackageNoReadLetter& s = inbox[i].summary;
        inbox[i].key = 40 + i;
        s.partnerId = 40 + i;
        // Alternates between 0 and 255, the ends of the byte's range.
        s.vipFlag = static_cast<uint8_t>(i % 2 ? 255 : 0);
        s.partnerName = "名字" + std::to_string(i);
        s.portrait = "head_" + std::to_string(i) + ".png";
        s.time = "2024-05-0" + std::to_string(i % 9 + 1);
        // 1023 bytes are the longest content that leaves room for the terminator in 1024.
        s.content = std::string(1023, 'c');
        s.letterType = i % 4;
        s.unreadCount = -i;
    }
    const std::vector<LetterFiles::InboxRecord> back = LetterFiles::decodeInbox(LetterFiles::encodeInbox(inbox));
    ASSERT_EQ(back.size(), inbox.size());
    for (size_t i = 0; i < back.size(); ++i) {
        const PackageNoReadLetter& a = inbox[i].summary;
        const PackageNoReadLetter& b = back[i].summary;
        EXPECT_EQ(back[i].key, inbox[i].key);
        EXPECT_TRUE(a.partnerId == b.partnerId && a.vipFlag == b.vipFlag && a.partnerName == b.partnerName
            && a.portrait == b.portrait && a.time == b.time && a.content == b.content
            && a.letterType == b.letterType && a.unreadCount == b.unreadCount)
            << "record " << i;
    }

    std::vector<LetterFiles::ThreadRecord> thread(3);
    for (int i = 0; i < 3; ++i) {
        SendMsgBody& l = thread[i].letter;
        // 49 is the character '1', so the file begins with "31" and must still be read as three
        // records.
        thread[i].key = 49;
        // The middle letter goes the other way, from 12 to 49, while the key stays 49: the key
        // names the thread, not the sender.
        l.setSendUserId(i == 1 ? 12 : 49);
        l.setSendUserName("Lin");
        l.setPortrait(i == 0 ? "p.png" : "");
        l.setTime("2024-05-01 10:2" + std::to_string(i));
        l.setContent("第" + std::to_string(i) + "封");
        l.setLetterType(i);
        l.setReceiveUserId(i == 1 ? 49 : 12);
        l.setReceiveUserName(std::string(1023, 'r'));
    }
    const std::vector<LetterFiles::ThreadRecord> letters = LetterFiles::decodeThread(LetterFiles::encodeThread(thread));
    ASSERT_EQ(letters.size(), thread.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(letters[i].key, 49);
        EXPECT_TRUE(letters[i].letter.sameLetter(thread[i].letter)) << "letter " << i;
    }
}

TEST(LetterFiles, TextsAreCutAtWholeCharactersThatFitTheirField)
{
    struct Case
    {
        const char* name;
        std::string text;
        // Size of the field with its terminator, so at most field - 1 bytes of text fit.
        size_t field;
        std::string expected;
    };
    const std::string a126(126, 'a');
    // A character that would cross the limit is dropped whole. In 128 bytes, 125 letters and a
    // two-byte character make 127 and fit, while with a three-byte character they make 128 and are
    // cut back to 125.
    const std::vector<Case> cases = {
        { "fits with its terminator", std::string(127, 'a'), 128, std::string(127, 'a') },
        { "128 bytes lose the last", std::string(128, 'a'), 128, std::string(127, 'a') },
        { "two-byte character at 126 and 127", a126 + "é", 128, a126 },
        { "two-byte character at 125 and 126", std::string(125, 'a') + "é", 128, std::string(125, 'a') + "é" },
        { "three-byte character over the end", std::string(125, 'a') + "中", 128, std::string(125, 'a') },
        { "content field keeps 1023", std::string(1021, 'a') + "中", 1024, std::string(1021, 'a') },
        { "empty", "", 128, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LetterFiles::fitText(c.text, c.field), c.expected) << c.name;
    }

    // Written and read back through the file, a cut text stays valid UTF-8 and ends at its field.
    LetterFiles::InboxRecord record;
    record.key = record.summary.partnerId = 3;
    record.summary.partnerName = a126 + "é";
    record.summary.content = std::string(2000, 'x');
    const std::string bytes = LetterFiles::encodeInbox({ record });
    // One digit of count and one record: the 2000 bytes of content do not make the record longer.
    ASSERT_EQ(bytes.size(), 1u + 1428u);
    // The offsets add the count digit, the name's place at 8 and the position in the name. Both
    // bytes must be zero, as half of the two-byte character would otherwise remain at 126.
    EXPECT_EQ(bytes[1 + 8 + 126], '\0');
    EXPECT_EQ(bytes[1 + 8 + 127], '\0');
    const auto back = LetterFiles::decodeInbox(bytes);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].summary.partnerName, a126);
    EXPECT_EQ(back[0].summary.content, std::string(1023, 'x'));
}

TEST(LetterFiles, ReadsDamagedAndAmbiguousFilesAsFarAsTheyAreWhole)
{
    // The name fills its 128 bytes and the portrait follows directly, so reading up to the next
    // zero byte would run into the portrait.
    RawRecord unterminated = inboxRecord(8, 8);
    unterminated.text(8, std::string(128, 'n'));
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<int32_t> keys; // of the records read
    };
    // With key 49 the one-record file begins with "11" and is 1429 bytes long. A count of 1 leaves
    // 1428 bytes, exactly one record, whereas 11 would leave 1427. Where the count promises more
    // than is there, the whole records are kept: 1428 + 700 bytes give one.
    const std::vector<Case> cases = {
        { "empty file", "", {} },
        { "count 0", "0", {} },
        { "no count", file("", { inboxRecord(5, 5) }), {} },
        { "first record starts with a digit (partner 49)", file("1", { inboxRecord(49, 49) }), { 49 } },
        { "ten records starting with digits", file("10", std::vector<RawRecord>(10, inboxRecord(49, 49))),
            std::vector<int32_t>(10, 49) },
        { "two records, first starts with '1'", file("2", { inboxRecord(49, 49), inboxRecord(50, 50) }), { 49, 50 } },
        { "cut in the middle of a record", file("2", { inboxRecord(5, 5) }, std::string(700, 'z')), { 5 } },
        { "count larger than the records present", file("5", { inboxRecord(5, 5), inboxRecord(6, 6) }), { 5, 6 } },
        { "garbage after the count", "3\x01garbage", {} },
        { "garbage after a whole record", file("1", { inboxRecord(5, 5) }, "\x01\x02junk"), { 5 } },
        { "count without an end", std::string(40, '9'), {} },
        { "128-byte name without terminator", file("1", { unterminated }), { 8 } },
    };
    for (const Case& c : cases) {
        std::vector<int32_t> keys;
        for (const auto& r : LetterFiles::decodeInbox(c.bytes)) {
            keys.push_back(r.key);
        }
        EXPECT_EQ(keys, c.keys) << c.name;
    }
    const auto back = LetterFiles::decodeInbox(file("1", { unterminated }));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].summary.partnerName, std::string(128, 'n'));
    // The portrait is unharmed, so the name ended at its field and not before or after it.
    EXPECT_EQ(back[0].summary.portrait, "p/7.png");

    // The thread file follows the same rule with its own record size.
    EXPECT_EQ(LetterFiles::decodeThread(file("1", { threadRecord(49, 49) })).size(), 1u);
    // The count says 3, but one whole record and two stray bytes follow, so one letter is read.
    EXPECT_EQ(LetterFiles::decodeThread(file("3", { threadRecord(49, 49) }, "xx")).size(), 1u);
}

TEST(LetterFiles, ReplacesFilesWholeOrNotAtAll)
{
    TempFolder folder;
    const std::string path = folder.file("SortNoRead_1.txt");
    ASSERT_TRUE(LetterFiles::replaceFile(path, "first"));
    // The second text is shorter than the first, so a leftover of the old content would show in
    // the read below.
    ASSERT_TRUE(LetterFiles::replaceFile(path, "0"));
    std::string bytes;
    ASSERT_TRUE(LetterFiles::readFile(path, bytes));
    EXPECT_EQ(bytes, "0");
    EXPECT_FALSE(LetterFiles::readFile(path + ".tmp", bytes)) << "no temporary file is left behind";

    // The parent folder does not exist and is not created, so the write reports failure.
    EXPECT_FALSE(LetterFiles::replaceFile(folder.file("missing/SortNoRead_1.txt"), "0"));
    EXPECT_FALSE(LetterFiles::readFile(folder.file("missing/SortNoRead_1.txt"), bytes));
    // The variable held "0" from the earlier read; a failed read must not leave old bytes in it.
    EXPECT_TRUE(bytes.empty());
}
