#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// The texts of the VIP panel: one row of the VIP table (4 to 6 columns, all text).
class VipInfo : public BaseDataInfo
{
public:
    static constexpr size_t kRequiredColumns = 4;

    // The first four fields are always read; the diamond text only when the row has at least 5
    // fields and the coin text only when it has at least 6 (a missing one stays empty). False when
    // the row has fewer than 4 fields.
    bool setData(std::string_view row);

    // The three privilege lines.
    virtual const std::string& getTq1() const { return m_tq1; }
    virtual void setTq1(const std::string& value) { m_tq1 = value; }
    virtual const std::string& getTq2() const { return m_tq2; }
    virtual void setTq2(const std::string& value) { m_tq2 = value; }
    virtual const std::string& getTq3() const { return m_tq3; }
    virtual void setTq3(const std::string& value) { m_tq3 = value; }
    virtual const std::string& getNotice() const { return m_notice; }
    virtual void setNotice(const std::string& value) { m_notice = value; }
    virtual const std::string& getDiamondNum() const { return m_diamondNum; }
    virtual void setDiamondNum(const std::string& value) { m_diamondNum = value; }
    virtual const std::string& getCoinNum() const { return m_coinNum; }
    virtual void setCoinNum(const std::string& value) { m_coinNum = value; }

private:
    std::string m_tq1;
    std::string m_tq2;
    std::string m_tq3;
    std::string m_notice;
    std::string m_diamondNum;
    std::string m_coinNum;
};
