/*
 * Declares the building that holds no capacity of its own, unlike the warehouse and factory. Its
 * delegate is a borrowed pointer that is never deleted here, so its owner must reset it to null
 * before going away.
 */
#pragma once

#include <string>

#include "data/GameResBase.h"

class CardLabUpgradeDelegate;

// The research lab (building type 2).
class GameResCardLab : public GameResBase
{
public:
    GameResCardLab();

    void update() override;
    CardLabUpgradeDelegate* getCardLabUpgradeDelegate() const { return m_delegate; }
    void setCardLabUpgradeDelegate(CardLabUpgradeDelegate* delegate) { m_delegate = delegate; }

    void notifyUpgradeProgress() override;
    void notifyUpgradeCheckRes(int result, const std::string& text) override;

protected:
    void sendUpgradeCheck() override;

private:
    CardLabUpgradeDelegate* m_delegate = nullptr;
};
