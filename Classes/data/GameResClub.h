#pragma once

#include <string>

#include "data/GameResBase.h"

class ClubUpgradeDelegate;

// The club (building type 1). It keeps its level in a field of its own and counts its upgrades from
// there.
class GameResClub : public GameResBase
{
public:
    GameResClub();

    void update() override;
    ClubUpgradeDelegate* getUpGradeDelegate() const { return m_delegate; }
    void setUpGradeDelegate(ClubUpgradeDelegate* delegate) { m_delegate = delegate; }

    int getClubLevel() const { return m_clubLevel; }
    void setClubLevel(int level) { m_clubLevel = level; }
    int getCurrentLevel() const override { return m_clubLevel; }
    void setCurrentLevel(int level) override { m_clubLevel = level; }

    void notifyUpgradeProgress() override;
    void notifyUpgradeCheckRes(int result, const std::string& text) override;

protected:
    void sendUpgradeCheck() override;

private:
    int m_clubLevel = 0;
    std::string m_text;
    int m_unused = -1;
    ClubUpgradeDelegate* m_delegate = nullptr;
};
