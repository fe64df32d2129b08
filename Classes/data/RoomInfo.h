#pragma once

#include <cstdint>
#include <string>

// The room the player sits in: its id, lock, wager, the figures of the room entry answer and its name.
struct RoomInfo
{
    int32_t roomId = 0;
    bool locked = false;
    int32_t wager = 0;
    int32_t roomFigure3 = 0;
    int32_t roomFigure4 = 0;
    int32_t roomFigure5 = 0;
    int32_t roomFigure6 = 0;
    int32_t roomFigure7 = 0;
    int32_t roomFigure8 = 0;
    std::string roomName;
};
