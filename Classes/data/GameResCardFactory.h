#pragma once

#include <string>

#include "data/GameResBase.h"

class CardFactoryUpgradeDelegate;

// The card factory (building type 3).
class GameResCardFactory : public GameResBase
{
public:
    GameResCardFactory();

    void update() override;
    CardFactoryUpgradeDelegate* getCardFactoryUpgradeDelegate() const { return m_delegate; }
    void setCardFactoryUpgradeDelegate(CardFactoryUpgradeDelegate* delegate) { m_delegate = delegate; }

    // The capacity of its level (the level row's para1).
    int getCapacity() const { return m_capacity; }
    void setCapacity(int capacity) override { m_capacity = capacity; }

    void notifyUpgradeProgress() override;
    void notifyUpgradeCheckRes(int result, const std::string& text) override;

protected:
    void sendUpgradeCheck() override;
    // The factory asks one second before the end of its count-down.
    int getCheckAtSeconds() const override { return 1; }

private:
    CardFactoryUpgradeDelegate* m_delegate = nullptr;
    int m_capacity = 0;
};
