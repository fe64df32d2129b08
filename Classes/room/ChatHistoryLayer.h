#pragma once

#include <string>
#include <vector>

#include "engine/Make.h"
#include "room/ChatListLayer.h"

// The room's chat history list: the lines said at the table since the room was entered, as they stood
// when the list was made.
class ChatHistoryLayer : public ChatListLayer
{
public:
    // Every chat bubble a seat shows adds its line ("name:text"); the table empties it when it is
    // entered, so it lasts from one room entry to the next, across the dialogs.
    static std::vector<std::string> vecHistory;
    // The history keeps the latest lines only, so a long stay at a busy table stays small.
    static constexpr size_t kHistoryLimit = 100;
    // Appends a line, dropping the oldest beyond the limit.
    static void addHistory(const std::string& line);

    static ChatHistoryLayer* create();
    const char* kindName() const override { return "ChatHistoryLayer"; }

private:
    friend class engine::MakeAccess;
    ChatHistoryLayer() = default;
    bool init();
};
