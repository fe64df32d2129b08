#pragma once

#include <string>
#include <vector>

// The room's chat history: every chat bubble a seat shows adds its line ("name:text"); the table
// empties it when it is entered, so it lasts from one room entry to the next.
class ChatHistoryLayer
{
public:
    static std::vector<std::string> vecHistory;
};
