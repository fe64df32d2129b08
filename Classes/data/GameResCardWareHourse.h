#pragma once

#include <string>

#include "data/GameResBase.h"

class CardWareHouseUpgradeDelegate;

// The card warehouse (building type 4): its capacity bounds the cards the player can keep.
class GameResCardWareHourse : public GameResBase
{
public:
    GameResCardWareHourse();

    void update() override;
    CardWareHouseUpgradeDelegate* getCardWareHouseUpgradeDelegate() const { return m_delegate; }
    void setCardWareHouseUpgradeDelegate(CardWareHouseUpgradeDelegate* delegate) { m_delegate = delegate; }

    // Card units the warehouse holds (the level row's para1).
    int getCapacity() const { return m_capacity; }
    void setCapacity(int capacity) override { m_capacity = capacity; }

    void notifyUpgradeProgress() override;
    void notifyUpgradeCheckRes(int result, const std::string& text) override;

protected:
    void sendUpgradeCheck() override;

private:
    std::string m_text;
    int m_capacity = 0;
    CardWareHouseUpgradeDelegate* m_delegate = nullptr;
};
