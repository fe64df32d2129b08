#pragma once

// Wire records of the player's own bags. The client only reads them.

#include <cstdint>

class CBuf;

// A prop in the player's bag.
struct PackageUserPropItem
{
    int32_t propId = 0;
    int32_t count = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A card in the player's card bag.
struct PackageUserCardItem
{
    int32_t cardTypeId = 0;
    int32_t count = 0;
    int32_t level = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};
