#pragma once

#include <string>

class GameResClub;

// The club's upgrade progress and confirmation (no screen shows the club yet).
class ClubUpgradeDelegate
{
public:
    virtual void onUpgradeProgress(GameResClub* building) = 0;
    virtual void onUpgradeCheckRes(int result, std::string text) = 0;

protected:
    ~ClubUpgradeDelegate() = default;
};
