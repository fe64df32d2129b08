/*
 * Tests a byte queue fed in chunks: skipping and copying must work across chunk borders, and
 * requests for more than is queued must change nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/CDataStream.h"

namespace {

// Copies out what is queued without consuming it; the length check after it relies on that. An
// emptied queue asks for 0 bytes, which must succeed too.
std::string peekAll(CDataStream& s)
{
    std::string out(static_cast<size_t>(s.GetDataLen()), '\0');
    EXPECT_TRUE(s.GetData(s.GetDataLen(), out.data()));
    return out;
}

} // namespace

// Chunks "abc", "de", "fghi": skipping and peeking across chunk boundaries.
TEST(DataStream, SkipsAndCopiesAcrossChunks)
{
    struct Case {
        std::vector<int> skips;
        std::string left;
    };
    const Case cases[] = {
        { { 0 }, "abcdefghi" },
        { { 1 }, "bcdefghi" },
        { { 3 }, "defghi" },
        { { 4 }, "efghi" },
        { { 2, 2, 2 }, "ghi" },
        { { 9 }, "" },
        { { 10 }, "abcdefghi" }, // more than is queued: nothing happens
        { { 8, 5 }, "i" },
    };
    for (const Case& c : cases) {
        CDataStream s;
        ASSERT_TRUE(s.AddData("abc", 3));
        ASSERT_TRUE(s.AddData("de", 2));
        ASSERT_TRUE(s.AddData("fghi", 4));
        // In { 8, 5 } the second skip asks for 5 with 1 left and is ignored, so "i" remains.
        for (int n : c.skips) {
            s.SkipData(n);
        }
        EXPECT_EQ(c.left, peekAll(s));
        EXPECT_EQ(static_cast<int>(c.left.size()), s.GetDataLen());
    }

    CDataStream s;
    ASSERT_TRUE(s.AddData("abc", 3));
    char two[2];
    EXPECT_FALSE(s.GetData(4, two)) << "fewer queued than asked";
    EXPECT_FALSE(s.AddData("x", 0));
    EXPECT_FALSE(s.AddData(nullptr, 1));
}
