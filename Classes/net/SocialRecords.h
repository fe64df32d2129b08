#pragma once

// Wire records of the friend, nearby, ranking and beaten-players lists. The client only reads them.

#include <cstdint>
#include <string>

class CBuf;

// One row of the friend list and of the nearby lists.
struct PackageFriend
{
    int32_t userId = 0;
    std::string portrait;
    std::string nickname;
    int32_t level = 0;
    std::string levelTitle;
    int32_t charm = 0;
    int32_t extraFigure1 = 0;
    int32_t extraFigure2 = 0;
    uint8_t vipLevel = 0;
    int32_t distance = 0; // metres
    uint8_t unusedByte = 0;
    int32_t sex = 0;
    int32_t friendFigure = 0;
    std::string lastLoginTime;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// One ranking row; the stage charts use the same row.
struct PackageUserTop
{
    int32_t rank = 0; // 1 = first
    int32_t userId = 0;
    std::string portrait;
    std::string nickname;
    int32_t level = 0;
    std::string levelTitle;
    int32_t unused1 = 0;
    int32_t unused2 = 0;
    uint8_t vipLevel = 0;
    int32_t sex = 0;
    int32_t unused3 = 0;
    int32_t unused4 = 0;
    int32_t charm = 0;
    double distance = 0.0; // metres

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A player beaten at the table.
struct PackageSlave
{
    int32_t unused1 = 0;
    std::string portrait;
    std::string nickname;
    int32_t userId = 0;
    int32_t level = 0;
    std::string levelTitle;
    int32_t figure1 = 0;
    int32_t figure2 = 0;
    uint8_t vipLevel = 0;
    int32_t distance = 0; // metres
    bool flag = false;
    int32_t sex = 0; // 1 = man
    int32_t charm = 0;
    int32_t charmWon = 0;
    std::string text;
    std::string time;
    int32_t figure3 = 0;
    int32_t figure4 = 0;
    uint8_t byte1 = 0;
    int32_t figure5 = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// A line of the beaten-players log.
struct PackageSlaveLog
{
    uint8_t kind = 0;
    std::string text1;
    std::string text2;
    int32_t figure1 = 0;
    int32_t figure2 = 0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};
