/*
 * Sends the letter requests and reads the letter messages from the server. Each WriteBuffer here
 * encloses its fields between WriteHead and FinishFrame, and each ReadBuffer starts with the
 * BaseResponse part; both stop at the first failure. Received frames reach these classes only
 * through the ids registered at the end, so a new response class also needs a line there.
 */
#include "net/LetterMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

BaseResponse* UserHasNoReadLetterResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserHasNoReadLetterResponse;
}

bool UserHasNoReadLetterResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, unreadCount);
}

UserNoReadLetterRequest::UserNoReadLetterRequest() : BaseRequest(121) {}

BaseResponse* UserNoReadLetterResponse::GetCurrentResponse() { return new (std::nothrow) UserNoReadLetterResponse; }

bool UserNoReadLetterResponse::ReadBuffer(CBuf* buf, int id)
{
    // unused lies between the two lists on the wire, so it has to be read to reach friendRequests.
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, letters) && readField(buf, unused)
        && readList32(buf, friendRequests);
}

BaseResponse* UserReviceLetterResponse::GetCurrentResponse() { return new (std::nothrow) UserReviceLetterResponse; }

bool UserReviceLetterResponse::ReadBuffer(CBuf* buf, int id)
{
    // The sender's fields come first and the receiver's last, with the letter itself between them;
    // the argument order is the wire order.
    return BaseResponse::ReadBuffer(buf, id)
        && readFields(buf, senderId, vipFlag, senderName, portrait, time, content, letterType, receiverId,
                      receiverName);
}

UserReadLetterRequest::UserReadLetterRequest() : BaseRequest(117) {}

bool UserReadLetterRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, partnerId) && FinishFrame(buf);
}

BaseResponse* UserReadLetterResponse::GetCurrentResponse() { return new (std::nothrow) UserReadLetterResponse; }

bool UserReadLetterResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, letters);
}

UserSendLetterRequest::UserSendLetterRequest() : BaseRequest(118) {}

bool UserSendLetterRequest::WriteBuffer(CBuf* buf)
{
    // The body closes with a constant 32-bit zero that no member sets.
    return WriteHead(buf) && writeFields(buf, partnerId, partnerNickname, content, int32_t {0}) && FinishFrame(buf);
}

BaseResponse* UserSendLetterResponse::GetCurrentResponse() { return new (std::nothrow) UserSendLetterResponse; }

bool UserSendLetterResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, result);
}

UserLeftLetterUIRequest::UserLeftLetterUIRequest() : BaseRequest(119) {}

UserDelLetterRequest::UserDelLetterRequest() : BaseRequest(65) {}

bool UserDelLetterRequest::WriteBuffer(CBuf* buf)
{
    // Deleting with partnerId 42 sends 42 and then a constant 32-bit zero; no id of a single
    // letter is written.
    return WriteHead(buf) && writeFields(buf, partnerId, int32_t {0}) && FinishFrame(buf);
}

void RegisterLetterResponses()
{
    // Requests 65 and 119 get no factory here, and a received frame whose id has none is dropped.
    ConnManager::RegistClass(117, &UserReadLetterResponse::GetCurrentResponse);
    ConnManager::RegistClass(118, &UserSendLetterResponse::GetCurrentResponse);
    ConnManager::RegistClass(120, &UserHasNoReadLetterResponse::GetCurrentResponse);
    ConnManager::RegistClass(121, &UserNoReadLetterResponse::GetCurrentResponse);
    ConnManager::RegistClass(122, &UserReviceLetterResponse::GetCurrentResponse);
}
