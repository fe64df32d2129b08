// The dispatcher's table itself: an answer of another class than its row names is dropped, and an id
// keeps its first row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "data/DispatchTable.h"
#include "engine/Log.h"
#include "net/PlayerMessages.h"

namespace {

std::vector<std::string> g_lines;

void keepLine(engine::LogLevel, const char* line)
{
    g_lines.emplace_back(line);
}

using dispatchtest::DispatchFixture;

class DispatchRows : public DispatchFixture
{
};

TEST_F(DispatchRows, AnAnswerOfAnotherClassThanItsRowIsDroppedWithOneWarning)
{
    const int loginResult = store().loginResult;
    g_lines.clear();
    engine::setLogSink(keepLine);
    // Id 1 is the login answer; a ping answer under that id must not reach the login step.
    EventManager::GetInstance()->responseProcess(new PingResponse(), 1);
    engine::setLogSink(nullptr);
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(store().loginResult, loginResult);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("answer 1 "), std::string::npos) << g_lines[0];
}

TEST(DispatchTableRows, AnIdKeepsItsFirstRow)
{
    DispatchTable table;
    table.announce(5, { "first" });
    table.announce(5, { "second" });
    table.toRoomQueue({ 5, 6 });
    ASSERT_NE(table.find(5), nullptr);
    ASSERT_EQ(table.find(5)->posts.size(), 1u);
    EXPECT_EQ(std::string(table.find(5)->posts[0]), "first");
    EXPECT_FALSE(table.find(5)->toRoomQueue);
    ASSERT_NE(table.find(6), nullptr);
    EXPECT_TRUE(table.find(6)->toRoomQueue);
    EXPECT_EQ(table.find(7), nullptr);
    EXPECT_EQ(table.size(), 2u);
}

} // namespace
