/*
 * Builds player records by copying another record or converting a server list row. Construction
 * and assignment both go through copyFrom, the one place that decides what a copy carries. The row
 * converters share a template for the common fields and then add what their own row type has.
 */
#include "data/PlayerInfo.h"

#include <cmath>
#include <limits>

#include "net/SocialRecords.h"

PlayerInfo::PlayerInfo(const PlayerInfo& other)
    : engine::Ref(other)
{
    copyFrom(other);
}

PlayerInfo& PlayerInfo::operator=(const PlayerInfo& other)
{
    // Needed for more than speed: copyFrom clears the password, so assigning the store's own
    // record to itself would lose it.
    if (this != &other) {
        engine::Ref::operator=(other);
        copyFrom(other);
    }
    return *this;
}

// Fields are copied by hand, so a new member must be added here too; otherwise a constructed copy
// keeps its default and an assigned one its old value.
void PlayerInfo::copyFrom(const PlayerInfo& other)
{
    userId = other.userId;
    account = other.account;
    // Cleared rather than skipped, because the target of an assignment may already hold a
    // password.
    password.clear();
    nickname = other.nickname;
    sex = other.sex;
    secondText = other.secondText;
    firstLoginFlag = other.firstLoginFlag;
    secondLoginFlag = other.secondLoginFlag;
    registered = other.registered;
    portrait = other.portrait;
    pictureCount = other.pictureCount;
    pictures = other.pictures;
    secondList = other.secondList;
    diamonds = other.diamonds;
    coins = other.coins;
    charm = other.charm;
    extraFigure1 = other.extraFigure1;
    extraFigure2 = other.extraFigure2;
    level = other.level;
    levelTitle = other.levelTitle;
    loginFigure1 = other.loginFigure1;
    loginFigure2 = other.loginFigure2;
    drunkenness = other.drunkenness;
    maxDrunkenness = other.maxDrunkenness;
    baseFigure3 = other.baseFigure3;
    distance = other.distance;
    room = other.room;
    friendFigure = other.friendFigure;
    profileText = other.profileText;
    isFriend = other.isFriend;
    roomState = other.roomState;
    stageLevel = other.stageLevel;
    vipLevel = other.vipLevel;
    vipText = other.vipText;
}

namespace {

// The fields every player row of a list carries.
template <typename Row>
PlayerInfo fromListRow(const Row& row)
{
    // Fields the row lacks keep their defaults, such as distance 100 until the caller sets it.
    PlayerInfo player;
    player.userId = row.userId;
    player.portrait = row.portrait;
    player.nickname = row.nickname;
    player.level = row.level;
    player.levelTitle = row.levelTitle;
    player.charm = row.charm;
    player.vipLevel = row.vipLevel;
    player.sex = row.sex;
    return player;
}

} // namespace

PlayerInfo PlayerInfo::fromFriendRow(const PackageFriend& row)
{
    PlayerInfo player = fromListRow(row);
    player.extraFigure1 = row.extraFigure1;
    player.extraFigure2 = row.extraFigure2;
    player.distance = row.distance;
    player.friendFigure = row.friendFigure;
    return player;
}

PlayerInfo PlayerInfo::fromTopRow(const PackageUserTop& row)
{
    PlayerInfo player = fromListRow(row);
    // The server sends the distance as a double; a value that does not fit a whole number of metres
    // (NaN, out of range) is kept at the edge instead of overflowing the conversion.
    const double metres = std::trunc(row.distance);
    // NaN fails both range comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(metres)) {
        player.distance = 0;
    } else if (metres >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        player.distance = std::numeric_limits<int32_t>::max();
    } else if (metres <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        player.distance = std::numeric_limits<int32_t>::min();
    } else {
        // Here the value fits: -12.7 was cut to -12, while 3e9 has already become 2147483647.
        player.distance = static_cast<int32_t>(metres);
    }
    return player;
}
