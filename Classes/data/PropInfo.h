#pragma once

#include <string>
#include <string_view>

#include "data/BaseDataInfo.h"

// A prop template: one row of its table (8 columns).
class PropInfo : public BaseDataInfo
{
public:
    static constexpr size_t kColumns = 8;

    // Fills every field from one row; false when the row has fewer fields than the table's columns
    // (the missing ones read as 0 or "").
    bool setData(std::string_view row);

    virtual int getTemplateId() const { return m_templateId; }
    virtual void setTemplateId(int value) { m_templateId = value; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& value) { m_name = value; }
    // Not a column: the count the player holds, set by whoever copies the template.
    virtual int getPropNum() const { return m_propNum; }
    virtual void setPropNum(int value) { m_propNum = value; }
    virtual const std::string& getPropDesc() const { return m_propDesc; }
    virtual void setPropDesc(const std::string& value) { m_propDesc = value; }
    // Picture name under "item/"; empty when the table named a file outside that folder.
    virtual const std::string& getRealPath() const { return m_realPath; }
    virtual void setRealPath(const std::string& value) { m_realPath = value; }
    virtual int getNeedLevel() const { return m_needLevel; }
    virtual void setNeedLevel(int value) { m_needLevel = value; }
    virtual int getType() const { return m_type; }
    virtual void setType(int value) { m_type = value; }
    // In the table the param1 column comes before the property column.
    virtual int getProperty() const { return m_property; }
    virtual void setProperty(int value) { m_property = value; }
    virtual int getParam1() const { return m_param1; }
    virtual void setParam1(int value) { m_param1 = value; }

private:
    int m_templateId = -1;
    std::string m_name;
    int m_propNum = 0;
    std::string m_propDesc;
    std::string m_realPath;
    int m_needLevel = 0;
    int m_type = 0;
    int m_property = 0;
    int m_param1 = 0;
};
