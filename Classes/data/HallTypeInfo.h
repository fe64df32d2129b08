#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// A kind of hall: one row of its table (11 columns).
class HallTypeInfo : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 11;

    // Fills every field from one row; false when the row has fewer fields than the table's columns
    // (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getHallTypeId() const { return m_hallTypeId; }
    virtual void setHallTypeId(int value) { m_hallTypeId = value; }
    virtual const std::string& getHallTypeName() const { return m_hallTypeName; }
    virtual void setHallTypeName(const std::string& value) { m_hallTypeName = value; }
    virtual int getWager() const { return m_wager; }
    virtual void setWager(int value) { m_wager = value; }
    virtual int getLowestCoins() const { return m_lowestCoins; }
    virtual void setLowestCoins(int value) { m_lowestCoins = value; }
    virtual int getHighestCoins() const { return m_highestCoins; }
    virtual void setHighestCoins(int value) { m_highestCoins = value; }
    virtual int getQuickGameLowest() const { return m_quickGameLowest; }
    virtual void setQuickGameLowest(int value) { m_quickGameLowest = value; }
    virtual int getQuickGameHighest() const { return m_quickGameHighest; }
    virtual void setQuickGameHighest(int value) { m_quickGameHighest = value; }
    virtual int getSystemTaxes() const { return m_systemTaxes; }
    virtual void setSystemTaxes(int value) { m_systemTaxes = value; }
    virtual int getForcedExitCoins() const { return m_forcedExitCoins; }
    virtual void setForcedExitCoins(int value) { m_forcedExitCoins = value; }
    // Empty when the table named a file outside the picture folder.
    virtual const std::string& getImageName() const { return m_imageName; }
    virtual void setImageName(const std::string& value) { m_imageName = value; }
    virtual int getFirstCoins() const { return m_firstCoins; }
    virtual void setFirstCoins(int value) { m_firstCoins = value; }

private:
    int m_hallTypeId = 0;
    std::string m_hallTypeName;
    int m_wager = 0;
    int m_lowestCoins = 0;
    int m_highestCoins = 0;
    int m_quickGameLowest = 0;
    int m_quickGameHighest = 0;
    int m_systemTaxes = 0;
    int m_forcedExitCoins = 0;
    std::string m_imageName;
    int m_firstCoins = 0;
};
