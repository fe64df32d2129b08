/*
 * Checks the shared random generator in three modes: fed from a script, repeatable from a seed,
 * and drawing on the system's strong source. The tests work on one shared object, so the fixture
 * drops the script after each test; otherwise values set in one test could feed the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/RandomSource.h"

using engine::RandomSource;

namespace {
class RandomSourceTest : public ::testing::Test
{
protected:
    void TearDown() override { random.clearScript(); }
    RandomSource& random = RandomSource::shared();
};
} // namespace

TEST_F(RandomSourceTest, ScriptFeedsEveryKindOfDrawAndStartsOver)
{
    random.setScript({ 0x80000000u, 0x1234u, 0xFFFFFFFFu, 0u });
    EXPECT_TRUE(random.isScripted());
    EXPECT_FLOAT_EQ(0.5f, random.uniform());
    EXPECT_EQ(0x1234u, random.strongU32());
    const float top = random.uniform();
    EXPECT_LT(top, 1.0f) << "the largest value still maps below 1";
    EXPECT_GT(top, 0.99999f);
    EXPECT_EQ(0u, random.seededU32());
    unsigned char bytes[5] = {};
    ASSERT_TRUE(random.strongBytes(bytes, sizeof bytes));
    // Each byte is the low byte of the next script value, so 0x1234 gives 0x34. The four draws
    // above used the script up, so this call begins at 0x80000000 again, and its fifth byte wraps
    // once more.
    EXPECT_EQ((std::vector<unsigned char> { 0x00, 0x34, 0xFF, 0x00, 0x00 }), std::vector<unsigned char>(bytes, bytes + 5));
    random.clearScript();
    EXPECT_FALSE(random.isScripted());
}

TEST_F(RandomSourceTest, SeededDrawsRepeatAndStayInRange)
{
    random.seed(2024);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(random.seededU32());
    }
    random.seed(2024);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(first[static_cast<size_t>(i)], random.seededU32());
    }
    for (int i = 0; i < 10000; ++i) {
        const float f = random.uniform();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
}

TEST_F(RandomSourceTest, StrongDrawsComeFromTheSystem)
{
    // 32 bytes of a real generator are never all equal, and a new draw differs from the last one.
    unsigned char a[32] = {};
    unsigned char b[32] = {};
    ASSERT_TRUE(random.strongBytes(a, sizeof a));
    ASSERT_TRUE(random.strongBytes(b, sizeof b));
    EXPECT_GT(std::set<unsigned char>(a, a + 32).size(), 1u);
    EXPECT_NE(std::vector<unsigned char>(a, a + 32), std::vector<unsigned char>(b, b + 32));
    std::set<uint32_t> words;
    for (int i = 0; i < 16; ++i) {
        words.insert(random.strongU32());
    }
    // One repeat among the 16 words is tolerated: 15 distinct values still pass.
    EXPECT_GT(words.size(), 14u);
}
