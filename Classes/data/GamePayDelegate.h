#pragma once

#include <string>

// States of a store purchase reported by a payment platform, with the platform's text.
class GamePayDelegate
{
public:
    virtual void onGamePayState(int state, std::string data) = 0;

protected:
    ~GamePayDelegate() = default;
};
