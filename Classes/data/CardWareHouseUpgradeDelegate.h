#pragma once

#include <string>

class GameResCardWareHourse;

// The warehouse screens while they are shown: the upgrade's one-second progress and its confirmation.
class CardWareHouseUpgradeDelegate
{
public:
    virtual void onUpgradeProgress(GameResCardWareHourse* building) = 0;
    // result 0 and an empty text when the server confirmed the new level.
    virtual void onUpgradeCheckRes(int result, std::string text) = 0;

protected:
    ~CardWareHouseUpgradeDelegate() = default;
};
