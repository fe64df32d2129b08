#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

// One channel chat line. No server message carries channel chat, so nothing fills the store's chat
// lists yet; the corner chat and the chat screen read them.
class ChatInfo : public engine::Ref
{
public:
    static constexpr int32_t kNotice = 1;
    static constexpr int32_t kWorld = 2;
    static constexpr int32_t kCurrent = 3;
    static constexpr int32_t kPrivate = 4;
    static constexpr int32_t kGuild = 5;

    int32_t channelType = 0;
    int32_t figure1 = 0;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    int32_t senderId = 0;
    int32_t figure2 = 0;
    std::string senderName;
    std::string text;
    std::string content;
    bool notShownYet = true;
};
