#pragma once

#include <cstdint>
#include <string>

// The hall of the last room list: its id, its two texts and the entry fee of its tables.
struct HallInfo
{
    int32_t hallId = 0;
    std::string text1;
    std::string text2;
    int32_t entryFee = 0;
};
