#pragma once

#include <cstdint>
#include <string>

#include "data/BaseDataInfo.h"

// One letter of a private thread, as the letter screens show it and the thread file keeps it.
//
// A letter the player sends has the own id and nickname as sender, the local time as time text and
// the partner as receiver; a letter from the server takes its fields from the message. A fresh record
// has sender id -1.
class SendMsgBody : public BaseDataInfo
{
public:
    virtual int32_t getSendUserId() const { return m_sendUserId; }
    virtual void setSendUserId(int32_t value) { m_sendUserId = value; }
    virtual const std::string& getSendUserName() const { return m_sendUserName; }
    virtual void setSendUserName(const std::string& value) { m_sendUserName = value; }
    // Filled only for letters the server pushed.
    virtual const std::string& getPortrait() const { return m_portrait; }
    virtual void setPortrait(const std::string& value) { m_portrait = value; }
    virtual const std::string& getTime() const { return m_time; }
    virtual void setTime(const std::string& value) { m_time = value; }
    virtual const std::string& getContent() const { return m_content; }
    virtual void setContent(const std::string& value) { m_content = value; }
    // Filled only for letters the server pushed; 0 otherwise.
    virtual int32_t getLetterType() const { return m_letterType; }
    virtual void setLetterType(int32_t value) { m_letterType = value; }
    virtual int32_t getReceiveUserId() const { return m_receiveUserId; }
    virtual void setReceiveUserId(int32_t value) { m_receiveUserId = value; }
    virtual const std::string& getReceiveUserName() const { return m_receiveUserName; }
    virtual void setReceiveUserName(const std::string& value) { m_receiveUserName = value; }

    // Every field equal (the reference count is not a field).
    bool sameLetter(const SendMsgBody& other) const;

private:
    int32_t m_sendUserId = -1;
    std::string m_sendUserName;
    std::string m_portrait;
    std::string m_time;
    std::string m_content;
    int32_t m_letterType = 0;
    int32_t m_receiveUserId = 0;
    std::string m_receiveUserName;
};
