#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// A kind of building: one row of its table (2 columns).
class BuildType : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 2;

    // Fills every field from one row; false when the row has fewer fields than the table's columns
    // (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getBuildTypeId() const { return m_buildTypeId; }
    virtual void setBuildTypeId(int value) { m_buildTypeId = value; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& value) { m_name = value; }

private:
    int m_buildTypeId = 0;
    std::string m_name;
};
