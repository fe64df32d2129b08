/*
 * Counts a building's upgrade down on timer ticks and derives its time text, diamond price and
 * next level row from that state.
 */
#include "data/GameResBase.h"

#include "data/BuildInfo.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"

GameResBase::GameResBase(int buildType)
    : m_buildType(buildType)
{
    (void)m_reserved;
}

std::string GameResBase::getNeedTimeString()
{
    return GameTimer::getTimeStringBySecond(m_remainingSeconds);
}

std::string GameResBase::getToUpNeedTimeString(long seconds)
{
    return GameTimer::getTimeStringBySecond(seconds);
}

int GameResBase::getNeedDiamond()
{
    return GameResManager::getFinishNowDiamond(m_remainingSeconds);
}

BuildInfo* GameResBase::getUpgradeNeedBuildInfo()
{
    return GameResManager::getInstance()->getBuildInfoByTypeLevel(m_buildType, getCurrentLevel() + 1);
}

void GameResBase::update()
{
    if (m_state != kStateUpgrading) {
        return;
    }
    if (m_remainingSeconds > getCheckAtSeconds()) {
        notifyUpgradeProgress();
        --m_remainingSeconds;
        return;
    }
    // With the default threshold of 0, 2 seconds left report progress at 2 and 1; the next tick
    // checks, and -1 makes each later tick check again while the state stays upgrading.
    m_remainingSeconds = -1;
    sendUpgradeCheck();
    notifyUpgradeProgress();
}
