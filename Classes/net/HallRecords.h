#pragma once

// Wire records of the halls and their room lists. The client only reads them.

#include <cstdint>
#include <string>
#include <vector>

class CBuf;

// One hall type; the list is kept but no screen reads it.
struct PackageHallType
{
    int32_t figure1 = 0;
    int32_t figure2 = 0;
    int32_t figure3 = 0;
    std::string text1;
    int32_t figure4 = 0;
    int32_t figure5 = 0;
    int32_t figure6 = 0;
    std::string text2;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A player sitting in a listed room.
struct PackageHallRoomPlayer
{
    int32_t userId = 0;
    uint8_t byte1 = 0;
    std::string portrait;
    uint8_t byte2 = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// One room of a hall with the players sitting in it.
struct PackageHallRoom
{
    int32_t roomId = 0;
    bool flag = false;
    std::vector<PackageHallRoomPlayer> players;

    bool ReadBuffer(CBuf* buf, int id = 0);
};
