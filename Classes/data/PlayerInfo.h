#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

struct PackageFriend;
struct PackageUserTop;

// One player: the own player, a player at the table, a nearby player or the player a profile shows.
//
// Copied by value. A copy (construction or assignment) takes every field and list except the
// password, which stays empty: only the store's own record ever holds it, so a seat, a list row or a
// profile made from the own record never carries it. A copy gets a fresh reference count; assigning
// leaves the target's count alone, so a record inside a container keeps its ownership.
class PlayerInfo : public engine::Ref
{
public:
    // The figures of a player's room entry that carry no name, in the order the entry gives them.
    struct RoomFigures
    {
        uint8_t byte1 = 0;
        int32_t figure1 = 0;
        std::string text1 = "?";
        std::string text2 = "?";
        uint8_t byte2 = 0;
        std::string text3;
        int32_t figure2 = 0;
        int32_t figure3 = 0;
        bool flag1 = false;
        int32_t figure4 = 0;
        uint8_t byte3 = 0;
        bool flag2 = false;
        int32_t figure5 = 0;
        uint8_t byte4 = 0;
        bool flag3 = false;
    };

    PlayerInfo() = default;
    PlayerInfo(const PlayerInfo& other);
    PlayerInfo& operator=(const PlayerInfo& other);
    ~PlayerInfo() override = default;

    // A row of the friend or nearby lists: the like-named fields and the friend figure; the unused byte
    // and the last-login text are dropped.
    static PlayerInfo fromFriendRow(const PackageFriend& row);
    // A ranking or chart row opened as a profile: the rank is dropped, the distance cut to whole metres.
    static PlayerInfo fromTopRow(const PackageUserTop& row);

    int32_t userId = 0;
    std::string account;
    std::string password; // only in the store's own record; never logged
    std::string nickname = "?";
    int32_t sex = 0; // a character code
    std::string secondText;

    int32_t firstLoginFlag = 0;
    int32_t secondLoginFlag = 0;
    bool registered = false; // false for a guest

    std::string portrait;
    int32_t pictureCount = 0;
    std::vector<std::string> pictures;
    std::vector<std::string> secondList; // kept empty by the client

    int32_t diamonds = 0;
    int32_t coins = 0;
    int32_t charm = 0;
    int32_t extraFigure1 = 0;
    int32_t extraFigure2 = 0;
    int32_t level = 0;
    std::string levelTitle = "?";

    int32_t loginFigure1 = 0;
    int32_t loginFigure2 = 0;
    int32_t drunkenness = 0;
    int32_t maxDrunkenness = 0;
    int32_t baseFigure3 = 0;
    int32_t distance = 100; // metres

    RoomFigures room;

    int32_t friendFigure = 0;
    std::string profileText;
    bool isFriend = false; // a friend of the own player

    int32_t roomState = 0; // 0 watching, 2 ready, 3 playing, 5 being opened

    int32_t stageLevel = 1;
    int32_t vipLevel = 0;
    std::string vipText;

private:
    void copyFrom(const PlayerInfo& other);
};
