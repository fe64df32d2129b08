#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// A building at one level: one row of its table (11 columns).
class BuildInfo : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 11;

    // Fills every field from one row; false when the row has fewer fields than the table's columns
    // (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getBuildId() const { return m_buildId; }
    virtual void setBuildId(int value) { m_buildId = value; }
    // 1 club, 2 research lab, 3 card factory, 4 card warehouse.
    virtual int getBuildTypeId() const { return m_buildTypeId; }
    virtual void setBuildTypeId(int value) { m_buildTypeId = value; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& value) { m_name = value; }
    virtual int getLevel() const { return m_level; }
    virtual void setLevel(int value) { m_level = value; }
    virtual const std::string& getDescript() const { return m_descript; }
    virtual void setDescript(const std::string& value) { m_descript = value; }
    // Seconds to build this level (the table gives whole minutes).
    virtual int getUpgradeTime() const { return m_upgradeTime; }
    virtual void setUpgradeTime(int value) { m_upgradeTime = value; }
    virtual int getUpgradeCoin() const { return m_upgradeCoin; }
    virtual void setUpgradeCoin(int value) { m_upgradeCoin = value; }
    // Warehouse and factory: the capacity of this level.
    virtual int getPara1() const { return m_para1; }
    virtual void setPara1(int value) { m_para1 = value; }
    virtual int getPara2() const { return m_para2; }
    virtual void setPara2(int value) { m_para2 = value; }
    // The building (type and level) that must exist first.
    virtual int getNeedBuildType() const { return m_needBuildType; }
    virtual void setNeedBuildType(int value) { m_needBuildType = value; }
    virtual int getNeedBuildLevel() const { return m_needBuildLevel; }
    virtual void setNeedBuildLevel(int value) { m_needBuildLevel = value; }

private:
    int m_buildId = 0;
    int m_buildTypeId = 0;
    std::string m_name;
    int m_level = 0;
    std::string m_descript;
    int m_upgradeTime = 0;
    int m_upgradeCoin = 0;
    int m_para1 = 0;
    int m_para2 = 0;
    int m_needBuildType = 0;
    int m_needBuildLevel = 0;
};
