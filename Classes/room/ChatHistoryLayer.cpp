/*
 * Keeps one shared list of chat lines, and gives a new layer its own copy to show.
 */
#include "room/ChatHistoryLayer.h"

#include "engine/Make.h"

std::vector<std::string> ChatHistoryLayer::vecHistory;

void ChatHistoryLayer::addHistory(const std::string& line)
{
    vecHistory.push_back(line);
    if (vecHistory.size() > kHistoryLimit) {
        // With 101 lines, end minus 100 is the second line, so just the oldest goes.
        vecHistory.erase(vecHistory.begin(), vecHistory.end() - static_cast<std::ptrdiff_t>(kHistoryLimit));
    }
}

ChatHistoryLayer* ChatHistoryLayer::create()
{
    return engine::make<ChatHistoryLayer>();
}

bool ChatHistoryLayer::init()
{
    return initWithLines(vecHistory);
}
