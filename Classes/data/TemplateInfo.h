#pragma once

#include <string>

#include "engine/Ref.h"

// A picture template (an id, a type and a picture name) for the utility picture functions. No table
// fills it; whoever needs one sets its fields.
class TemplateInfo : public engine::Ref
{
public:
    virtual int getTemplateId() const { return m_templateId; }
    virtual void setTemplateId(int value) { m_templateId = value; }
    virtual int getType() const { return m_type; }
    virtual void setType(int value) { m_type = value; }
    // Picture name without its extension.
    virtual const std::string& getPicName() const { return m_picName; }
    virtual void setPicName(const std::string& value) { m_picName = value; }

private:
    int m_templateId = -1;
    int m_type = 0;
    std::string m_picName;
};
