#pragma once

#include <string>

class GameResCardLab;

// The research lab screens while they are shown: the upgrade's one-second progress and its
// confirmation.
class CardLabUpgradeDelegate
{
public:
    virtual void onUpgradeProgress(GameResCardLab* building) = 0;
    virtual void onUpgradeCheckRes(int result, std::string text) = 0;

protected:
    ~CardLabUpgradeDelegate() = default;
};
