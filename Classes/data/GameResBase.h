#pragma once

#include <string>

#include "data/GameObserver.h"
#include "engine/Ref.h"

class BuildInfo;

// One of the player's four buildings with its upgrade count-down. While upgrading it is attached to
// the game timer: each second it reports its progress to the screen that shows it and counts down;
// at the end it asks the server (message 50) once a second until an answer confirms the new level.
class GameResBase : public engine::Ref, public GameObserver
{
public:
    static constexpr int kStateUpgrading = 0;
    static constexpr int kStateIdle = 2;

    static constexpr int kTypeClub = 1;
    static constexpr int kTypeCardLab = 2;
    static constexpr int kTypeCardFactory = 3;
    static constexpr int kTypeCardWareHouse = 4;

    ~GameResBase() override = default;

    // The remaining upgrade time as a count-down text.
    virtual std::string getNeedTimeString();
    // Any number of seconds as a count-down text.
    virtual std::string getToUpNeedTimeString(long seconds);
    // Diamonds to finish the upgrade now; 0 when no time remains or the rate is not known.
    virtual int getNeedDiamond();
    // The level row the next upgrade builds, or null at the highest level.
    virtual BuildInfo* getUpgradeNeedBuildInfo();

    // The count-down: see the class comment.
    void update() override;

    int getState() const { return m_state; }
    void setState(int state) { m_state = state; }
    int getRemainingSeconds() const { return m_remainingSeconds; }
    void setRemainingSeconds(int seconds) { m_remainingSeconds = seconds; }
    int getTotalSeconds() const { return m_totalSeconds; }
    void setTotalSeconds(int seconds) { m_totalSeconds = seconds; }
    int getBuildType() const { return m_buildType; }
    void setBuildType(int type) { m_buildType = type; }
    const std::string& getDescription() const { return m_description; }
    void setDescription(const std::string& text) { m_description = text; }
    int getBuildId() const { return m_buildId; }
    void setBuildId(int id) { m_buildId = id; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // The level the building's upgrades count from (the club keeps a level of its own).
    virtual int getCurrentLevel() const { return m_level; }
    virtual void setCurrentLevel(int level) { m_level = level; }
    // The warehouse and the factory hold a capacity (the level row's para1); the others ignore it.
    virtual void setCapacity(int capacity) { (void)capacity; }

    // The building's delegate hears of one second of progress / of the confirmed upgrade.
    virtual void notifyUpgradeProgress() = 0;
    virtual void notifyUpgradeCheckRes(int result, const std::string& text) = 0;

protected:
    explicit GameResBase(int buildType);

    // The count-down sends its check when this many seconds are left.
    virtual int getCheckAtSeconds() const { return 0; }
    // Asks the server whether the upgrade has finished.
    virtual void sendUpgradeCheck() = 0;

private:
    int m_state = kStateIdle;
    int m_reserved = 0;
    int m_remainingSeconds = 0;
    int m_totalSeconds = 0;
    int m_buildType = 0;
    std::string m_description;
    int m_buildId = -1;
    int m_level = 0;
    std::string m_name;
};
