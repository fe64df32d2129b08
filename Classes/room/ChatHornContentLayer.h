#pragma once

#include "engine/Make.h"
#include "room/ChatListLayer.h"

// The horn dialog's list: the own player's accepted horn lines of the session ("name:content").
class ChatHornContentLayer : public ChatListLayer
{
public:
    static ChatHornContentLayer* create();
    const char* kindName() const override { return "ChatHornContentLayer"; }

private:
    friend class engine::MakeAccess;
    ChatHornContentLayer() = default;
    bool init();
};
