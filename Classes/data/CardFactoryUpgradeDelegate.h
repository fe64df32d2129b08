#pragma once

#include <string>

class GameResCardFactory;

// The card factory screens while they are shown: the upgrade's one-second progress and its
// confirmation.
class CardFactoryUpgradeDelegate
{
public:
    virtual void onUpgradeProgress(GameResCardFactory* building) = 0;
    virtual void onUpgradeCheckRes(int result, std::string text) = 0;

protected:
    ~CardFactoryUpgradeDelegate() = default;
};
