/*
 * Pins down the byte codec CBuf and the frame header built on top of it. Values are written,
 * compared with their exact big-endian bytes and read back; broken input must put the buffer into
 * a lasting error state, and refused writes must leave it as it was. The header tests then send
 * whole requests through WriteBuffer to check length, checksum and the largest frame the length
 * field allows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/CBuf.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns a copy, so a snapshot taken before a write can be compared with the buffer afterwards.
Bytes bytesOf(const CBuf& buf)
{
    return Bytes(buf.GetBuffer(), buf.GetBuffer() + buf.GetDataLen());
}

} // namespace

// Each value is written, compared byte for byte with its wire form, and read back.
TEST(CBufCodec, ValuesHaveTheirWireFormAndReadBack)
{
    struct Case {
        const char* name;
        std::function<bool(CBuf&)> write;
        Bytes wire;
        std::function<void(CBuf&)> readBack;
    };
    // WriteShort keeps the low 16 bits: 0x8000 goes out as 80 00 and reads back as -32768. The
    // UTF-8 literal is split before "a" because a hex escape would otherwise swallow that letter
    // as another digit. The empty string is read into "x" to prove that the old content is
    // replaced.
    const Case cases[] = {
        { "byte 255", [](CBuf& b) { return b.WriteByte(0xFF); }, { 0xFF },
          [](CBuf& b) { uint8_t v = 0; EXPECT_TRUE(b.ReadByte(v)); EXPECT_EQ(255, v); } },
        { "i16 -2 sign-extends", [](CBuf& b) { return b.WriteShort(-2); }, { 0xFF, 0xFE },
          [](CBuf& b) { int16_t v = 0; EXPECT_TRUE(b.ReadShort(v)); EXPECT_EQ(-2, v); } },
        { "i16 0x8000 is the most negative", [](CBuf& b) { return b.WriteShort(0x8000); }, { 0x80, 0x00 },
          [](CBuf& b) { int16_t v = 0; EXPECT_TRUE(b.ReadShort(v)); EXPECT_EQ(-32768, v); } },
        { "i32 most significant first", [](CBuf& b) { return b.WriteInt(0x12345678); }, { 0x12, 0x34, 0x56, 0x78 },
          [](CBuf& b) { int32_t v = 0; EXPECT_TRUE(b.ReadInt(v)); EXPECT_EQ(0x12345678, v); } },
        { "i32 -1", [](CBuf& b) { return b.WriteInt(-1); }, { 0xFF, 0xFF, 0xFF, 0xFF },
          [](CBuf& b) { int32_t v = 0; EXPECT_TRUE(b.ReadInt(v)); EXPECT_EQ(-1, v); } },
        { "f64 1.0", [](CBuf& b) { return b.WriteDouble(1.0); }, { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 },
          [](CBuf& b) { double v = 0; EXPECT_TRUE(b.ReadDouble(v)); EXPECT_EQ(1.0, v); } },
        { "f64 -1234.5678", [](CBuf& b) { return b.WriteDouble(-1234.5678); }, { 0xC0, 0x93, 0x4A, 0x45, 0x6D, 0x5C, 0xFA, 0xAD },
          [](CBuf& b) { double v = 0; EXPECT_TRUE(b.ReadDouble(v)); EXPECT_EQ(-1234.5678, v); } },
        { "empty string is its count", [](CBuf& b) { return b.WriteString(""); }, { 0x00, 0x00 },
          [](CBuf& b) { std::string s = "x"; EXPECT_TRUE(b.ReadString(s)); EXPECT_EQ("", s); } },
        { "UTF-8 string counts bytes", [](CBuf& b) { return b.WriteString("\xE4\xBD\xA0" "a"); }, { 0x00, 0x04, 0xE4, 0xBD, 0xA0, 'a' },
          [](CBuf& b) { std::string s; EXPECT_TRUE(b.ReadString(s)); EXPECT_EQ("\xE4\xBD\xA0" "a", s); } },
        { "string without count has no terminator", [](CBuf& b) { return b.WriteString("ab", false); }, { 'a', 'b' },
          [](CBuf& b) { EXPECT_NE(nullptr, b.ReadBuf(2)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBuf buf;
        ASSERT_TRUE(c.write(buf));
        EXPECT_EQ(c.wire, bytesOf(buf));
        c.readBack(buf);
        // Reading must use up exactly the bytes that writing produced, with nothing left over.
        EXPECT_EQ(0, buf.GetLeftDataLen());
        EXPECT_FALSE(buf.HasReadError());
    }
}

TEST(CBufCodec, LongStringKeepsEveryByteAfterItsCount)
{
    // 300 is above 255, so both bytes of the count matter: 300 = 1 * 256 + 44, which is 01 2C on
    // the wire, and 302 bytes in all.
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text.push_back(static_cast<char>('a' + i % 26));
    }
    CBuf buf;
    ASSERT_TRUE(buf.WriteString(text));
    ASSERT_EQ(302, buf.GetDataLen());
    EXPECT_EQ(0x01, buf.GetBuffer()[0]);
    EXPECT_EQ(0x2C, buf.GetBuffer()[1]);
    EXPECT_EQ(0, std::memcmp(text.data(), buf.GetBuffer() + 2, 300));
    std::string back;
    ASSERT_TRUE(buf.ReadString(back));
    EXPECT_EQ(text, back);
}

// A read that would pass the end fails, leaves the position alone and fails every later read.
TEST(CBufCodec, TruncatedAndInvalidReadsAreFrameErrors)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<bool(CBuf&)> read;
        int positionAfter; // read position after the failure (a count that was read stays read)
    };
    // Position 1 is the good byte alone. A string whose bytes are cut goes back to 1, giving up
    // its count too, while a list count stays read: 1 + 4 = 5, or 1 + 1 = 2 for a byte count. The
    // second argument is the least size of an entry: a count of 3 at 2 bytes each needs 6, but 5
    // are left, so it is refused.
    const Case cases[] = {
        { "byte from nothing", {}, [](CBuf& b) { uint8_t v; return b.ReadByte(v); }, 1 },
        { "i16 cut after one byte", { 0x01 }, [](CBuf& b) { int16_t v; return b.ReadShort(v); }, 1 },
        { "i32 cut after three bytes", { 0x01, 0x02, 0x03 }, [](CBuf& b) { int32_t v; return b.ReadInt(v); }, 1 },
        { "f64 cut after seven bytes", { 0x3F, 0xF0, 0, 0, 0, 0, 0 }, [](CBuf& b) { double v; return b.ReadDouble(v); }, 1 },
        { "string count cut", { 0x00 }, [](CBuf& b) { std::string s; return b.ReadString(s); }, 1 },
        { "string bytes cut", { 0x00, 0x05, 'a', 'b', 'c' }, [](CBuf& b) { std::string s; return b.ReadString(s); }, 1 },
        { "string count with bit 15", { 0x80, 0x01, 'a' }, [](CBuf& b) { std::string s; return b.ReadString(s); }, 1 },
        { "terminated string without a zero", { 'a', 'b' }, [](CBuf& b) { std::string s; return b.ReadString(s, false); }, 1 },
        { "raw bytes past the end", { 1, 2 }, [](CBuf& b) { return b.ReadBuf(3) != nullptr; }, 1 },
        { "negative list count", { 0xFF, 0xFF, 0xFF, 0xFF }, [](CBuf& b) { int32_t n; return b.ReadIntCount(n); }, 5 },
        { "list count the frame cannot hold", { 0x00, 0x00, 0x00, 0x03, 1, 2, 3, 4, 5 },
          [](CBuf& b) { int32_t n; return b.ReadIntCount(n, 2); }, 5 },
        { "byte list count the frame cannot hold", { 0x02, 0x00, 0x00 },
          [](CBuf& b) { int n; return b.ReadByteCount(n, 2); }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBuf buf;
        // One good byte first, so that "position unchanged" is not trivially zero.
        ASSERT_TRUE(buf.WriteByte(7));
        // WriteBuf refuses a length of zero, so the row without bytes has to skip it.
        if (!c.bytes.empty()) {
            ASSERT_TRUE(buf.WriteBuf(c.bytes.data(), static_cast<int>(c.bytes.size())));
        }
        uint8_t first = 0;
        ASSERT_TRUE(buf.ReadByte(first));
        EXPECT_FALSE(c.read(buf));
        EXPECT_TRUE(buf.HasReadError());
        EXPECT_EQ(c.positionAfter, buf.GetReadDataLen());
        uint8_t later = 0;
        // Some rows still have unread bytes here, such as the i32 cut after three, so it is the
        // remembered error that makes this read fail.
        EXPECT_FALSE(buf.ReadByte(later)) << "a failed frame stays failed";
    }
}

TEST(CBufCodec, WritesThatCannotFitTheWireFailAndChangeNothing)
{
    CBuf buf;
    ASSERT_TRUE(buf.WriteInt(42));
    // Taken after the first good write, so "change nothing" is tested on a buffer that has
    // content.
    const Bytes before = bytesOf(buf);

    // 32768 would need bit 15 of the count, which the reader rejects; 32767 is the longest string
    // and is accepted below.
    EXPECT_FALSE(buf.WriteString(std::string(32768, 'x')));
    // Two bytes at offset 3 would cover 3 and 4, but the data ends after offset 3.
    EXPECT_FALSE(buf.WriteShort(1, 3)) << "patch reaching past the length";
    EXPECT_FALSE(buf.WriteBuf(nullptr, 4));
    EXPECT_FALSE(buf.WriteBuf("ab", 0));
    EXPECT_FALSE(buf.ReSize(0));
    EXPECT_EQ(before, bytesOf(buf));

    // Offset 2 is the last place where two bytes fit. The patch overwrites in place, so the length
    // stays 4 and the next string is still appended at the end.
    EXPECT_TRUE(buf.WriteShort(0x0102, 2));
    EXPECT_EQ((Bytes { 0, 0, 1, 2 }), bytesOf(buf));
    EXPECT_TRUE(buf.WriteString(std::string(32767, 'y')));
    EXPECT_EQ(4 + 2 + 32767, buf.GetDataLen());
}

TEST(CBufCodec, GrowingKeepsWrittenBytes)
{
    CBuf buf;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(buf.WriteInt(i));
    }
    EXPECT_EQ(0, buf.GetCapacity() % CBuf::kGranularity);
    for (int i = 0; i < 1000; ++i) {
        // Starting from -1 makes a read that leaves the value untouched fail even for i = 0.
        int32_t v = -1;
        ASSERT_TRUE(buf.ReadInt(v));
        ASSERT_EQ(i, v);
    }
    // A larger allotment starts the buffer over; a smaller one keeps it.
    EXPECT_TRUE(buf.AllotBuffer(10));
    // The length counts written bytes, including those already read, so it is still 4000 after the
    // loop has read them all.
    EXPECT_EQ(4000, buf.GetDataLen());
    EXPECT_TRUE(buf.AllotBuffer(100000));
    EXPECT_EQ(0, buf.GetDataLen());
    EXPECT_GE(buf.GetCapacity(), 100000);
}

namespace {

// Request with id 60 and a body of the given number of 'z' bytes, used to reach exact frame
// lengths. The head comes first and FinishFrame last, because length and checksum depend on the
// finished body.
class BigRequest : public BaseRequest
{
public:
    explicit BigRequest(int bodyBytes) : BaseRequest(60), m_bodyBytes(bodyBytes) {}
    bool WriteBuffer(CBuf* buf) override
    {
        bool ok = WriteHead(buf);
        // Writes the body in pieces of at most 1000 bytes without counts: 2500 gives 1000, 1000
        // and 500, and 0 writes nothing. A failed write ends the loop.
        for (int left = m_bodyBytes; ok && left > 0; left -= 1000) {
            std::string chunk(static_cast<size_t>(left < 1000 ? left : 1000), 'z');
            ok = buf->WriteString(chunk, false);
        }
        return ok && FinishFrame(buf);
    }

private:
    int m_bodyBytes;
};

} // namespace

TEST(FrameHeader, EmptyBodyFrameIsTheHeaderAloneWithMaskedChecksum)
{
    // The sum is 119 + 52 + 1 = 172, or 0xAC; the mask clears bit 7 and leaves 0x2C.
    BaseRequest request(52);
    CBuf buf;
    ASSERT_TRUE(request.WriteBuffer(&buf));
    // magic 71AB, length 20, checksum (119 + 0x34 + 1) & 0x7F7F = 0x2C, id 52, words 1, 0, 0
    const Bytes expected = { 0x71, 0xAB, 0x00, 0x14, 0x00, 0x2C, 0x00, 0x34, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(expected, bytesOf(buf));

    BaseResponse response;
    ASSERT_TRUE(response.ReadBuffer(&buf, 52));
    EXPECT_EQ(52, response.GetPackageTypeID());
}

TEST(FrameHeader, LengthAndChecksumCoverTheBody)
{
    BigRequest request(5);
    CBuf buf;
    ASSERT_TRUE(request.WriteBuffer(&buf));
    ASSERT_EQ(25, buf.GetDataLen());
    EXPECT_EQ(0x00, buf.GetBuffer()[2]);
    EXPECT_EQ(25, buf.GetBuffer()[3]);
    // 119 + 60 + 1 + 5 * 122 = 790, or 0x0316. The mask changes nothing here, so the header holds
    // 03 16.
    int sum = 119 + 60 + 1 + 5 * 'z';
    EXPECT_EQ(sum & 0x7F7F, (buf.GetBuffer()[4] << 8) | buf.GetBuffer()[5]);

    // The longest frame the length field can say is written; one byte more is refused.
    CBuf longest;
    // 65515 body bytes plus the 20 of the header make 65535, the top of a 16-bit length. The
    // refused request below comes to 65536.
    EXPECT_TRUE(BigRequest(0xFFFF - 20).WriteBuffer(&longest));
    EXPECT_EQ(0xFF, longest.GetBuffer()[2]);
    EXPECT_EQ(0xFF, longest.GetBuffer()[3]);
    CBuf tooLong;
    EXPECT_FALSE(BigRequest(0xFFFF - 19).WriteBuffer(&tooLong));
}
