#pragma once

#include <string>

// One horn line: whether the server accepted it, its priority (lists keep the smallest first), the
// sender's user id, the line itself and the sender's name.
class MsgInfo
{
public:
    virtual ~MsgInfo() = default;

    virtual int getValidataResult() const { return m_validataResult; }
    virtual void setValidataResult(int value) { m_validataResult = value; }
    virtual int getPriority() const { return m_priority; }
    virtual void setPriority(int value) { m_priority = value; }
    virtual int getsendUserID() const { return m_sendUserId; }
    virtual void setsendUserID(int value) { m_sendUserId = value; }
    virtual const std::string& getContent() const { return m_content; }
    virtual void setContent(const std::string& value) { m_content = value; }
    virtual const std::string& getSendUserName() const { return m_sendUserName; }
    virtual void setSendUserName(const std::string& value) { m_sendUserName = value; }

private:
    int m_validataResult = 0;
    int m_priority = 0;
    int m_sendUserId = 0;
    std::string m_content;
    std::string m_sendUserName;
};
