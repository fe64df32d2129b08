#include "room/ChatHistoryLayer.h"

std::vector<std::string> ChatHistoryLayer::vecHistory;
