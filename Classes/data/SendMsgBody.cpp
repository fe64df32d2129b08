/*
 * Two letters match when all eight fields do, so equal content with different time texts counts as
 * two letters.
 */
#include "data/SendMsgBody.h"

bool SendMsgBody::sameLetter(const SendMsgBody& other) const
{
    return m_sendUserId == other.m_sendUserId && m_sendUserName == other.m_sendUserName
        && m_portrait == other.m_portrait && m_time == other.m_time && m_content == other.m_content
        && m_letterType == other.m_letterType && m_receiveUserId == other.m_receiveUserId
        && m_receiveUserName == other.m_receiveUserName;
}
