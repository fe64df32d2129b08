#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// One player level: one row of its table (5 columns).
class PlayConfig : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 5;

    // Fills every field from one row; false when the row has fewer fields than the table's columns
    // (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getLevel() const { return m_level; }
    virtual void setLevel(int value) { m_level = value; }
    // Charm points that reach this level.
    virtual int getGP() const { return m_gp; }
    virtual void setGP(int value) { m_gp = value; }
    virtual const std::string& getTitle() const { return m_title; }
    virtual void setTitle(const std::string& value) { m_title = value; }
    virtual int getDrunkFullLevel() const { return m_drunkFullLevel; }
    virtual void setDrunkFullLevel(int value) { m_drunkFullLevel = value; }
    virtual int getRansomMoney() const { return m_ransomMoney; }
    virtual void setRansomMoney(int value) { m_ransomMoney = value; }

private:
    int m_level = 0;
    int m_gp = 0;
    std::string m_title;
    int m_drunkFullLevel = 0;
    int m_ransomMoney = 0;
};
