#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// One stage: one row of its table (3 columns).
class HallGatesInfo : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 3;

    // Fills every field from one row; false when the row has fewer fields than the table's columns
    // (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getHallGateId() const { return m_hallGateId; }
    virtual void setHallGateId(int value) { m_hallGateId = value; }
    virtual const std::string& getHallGateName() const { return m_hallGateName; }
    virtual void setHallGateName(const std::string& value) { m_hallGateName = value; }
    virtual const std::string& getHallGateSubject() const { return m_hallGateSubject; }
    virtual void setHallGateSubject(const std::string& value) { m_hallGateSubject = value; }

private:
    int m_hallGateId = 0;
    std::string m_hallGateName;
    std::string m_hallGateSubject;
};
