#pragma once

// Wire records of the seats and of one game at the table. The client only reads them.

#include <cstdint>
#include <string>
#include <vector>

class CBuf;

// Who sits where.
struct PackagePlaceState
{
    int32_t seat = 0; // 0 to 3
    int32_t userId = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A player's readiness.
struct PackagePlayerState
{
    int32_t userId = 0;
    uint8_t state = 0; // 0 watching, 2 ready, 3 playing, 5 being opened

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A player's dice at the start of a game.
struct PackageGameStart
{
    int32_t userId = 0;
    int32_t coins = 0;
    uint8_t byte1 = 0;
    std::vector<uint8_t> dice; // faces 1 to 6

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A player's dice at the open.
struct PackageOpenDice
{
    int32_t userId = 0;
    std::vector<uint8_t> dice;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A player's result at the open.
struct PackageOpenPlayer
{
    int32_t userId = 0;
    int32_t coins = 0; // coins now
    int32_t figure1 = 0;
    int32_t figure2 = 0;
    int32_t figure3 = 0;
    int32_t drunkenness = 0;
    int32_t maxDrunkenness = 0;
    int32_t figure4 = 0;
    int32_t level = 0; // level now
    int32_t charm = 0; // charm now
    int32_t figure5 = 0;
    std::string text1;
    std::string text2;
    std::vector<int32_t> usedCards; // ids of the cards used in this game

    bool ReadBuffer(CBuf* buf, int id = 0);
};
