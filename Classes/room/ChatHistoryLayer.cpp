#include "room/ChatHistoryLayer.h"

std::vector<std::string> ChatHistoryLayer::vecHistory;

void ChatHistoryLayer::addHistory(const std::string& line)
{
    vecHistory.push_back(line);
    if (vecHistory.size() > kHistoryLimit) {
        vecHistory.erase(vecHistory.begin(), vecHistory.end() - static_cast<std::ptrdiff_t>(kHistoryLimit));
    }
}

ChatHistoryLayer* ChatHistoryLayer::create()
{
    ChatHistoryLayer* layer = new ChatHistoryLayer();
    if (!layer->initWithLines(vecHistory)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
