/*
 * Sends a horn line and reads the horn message that comes back under the same id, 133.
 */
#include "net/HornMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

UserTrumpetRequest::UserTrumpetRequest() : BaseRequest(133) {}

bool UserTrumpetRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, message) && FinishFrame(buf);
}

BaseResponse* UserTrumpetResponse::GetCurrentResponse() { return new (std::nothrow) UserTrumpetResponse; }

bool UserTrumpetResponse::ReadBuffer(CBuf* buf, int id)
{
    // All five fields are read whatever result says, so a refusal (1 to 3) must carry the sender
    // and text fields too.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, result, priority, senderId, senderName, content);
}

void RegisterHornResponses()
{
    ConnManager::RegistClass(133, &UserTrumpetResponse::GetCurrentResponse);
}
