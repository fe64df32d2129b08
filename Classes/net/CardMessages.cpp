/*
 * Writes the card requests and reads the card responses, ids 52 to 61 and 233. A request with
 * fields writes its head, the fields and the frame's end in one && chain; a response reads the
 * BaseResponse part and then its own fields. The order of arguments in these calls is the order on
 * the wire, so moving one changes the protocol. RegisterCardResponses ties each id to a factory;
 * ConnManager::processResponse later calls that factory, lets the new object read the frame and
 * drops the message if the reading fails.
 */
#include "net/CardMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

bool PackageUserCard::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, cardTypeId, level);
}

bool PackageCardFactory::WriteBuffer(CBuf* buf) const
{
    // Must keep the same order as ReadBuffer below: the queue sent in request 57 comes back as the
    // same records in its response.
    return writeFields(buf, cardId, count);
}

bool PackageCardFactory::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, cardId, count);
}

// No WriteBuffer of its own: the request adds no fields, so the inherited one serves. Request 58
// does the same.
UserCardDevelopInfoRequest::UserCardDevelopInfoRequest() : BaseRequest(52) {}

BaseResponse* UserCardDevelopInfoResponse::GetCurrentResponse()
{
    // Yields null when memory runs out, which processResponse treats like an unknown id and skips.
    // The caller takes over the new object; the other factories here work the same way.
    return new (std::nothrow) UserCardDevelopInfoResponse;
}

bool UserCardDevelopInfoResponse::ReadBuffer(CBuf* buf, int id)
{
    // The chain stops at the first part that fails and leaves later fields at their defaults. The
    // partly filled object is then released by processResponse and does not reach the delegate.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, researchRunning, researchCardTypeId)
        && readList32(buf, cards);
}

UserCardDevelopUpdateRequest::UserCardDevelopUpdateRequest() : BaseRequest(53) {}

bool UserCardDevelopUpdateRequest::WriteBuffer(CBuf* buf)
{
    // FinishFrame runs only when the head and all fields were written; a false answer makes
    // ConnManager::send drop the request.
    return WriteHead(buf) && writeFields(buf, cardTypeId, targetCardId, kind) && FinishFrame(buf);
}

BaseResponse* UserCardDevelopUpdateResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserCardDevelopUpdateResponse;
}

bool UserCardDevelopUpdateResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, cardTypeId, result, secondsLeft, message);
}

UserCardDevelopCheckRequest::UserCardDevelopCheckRequest() : BaseRequest(54) {}

bool UserCardDevelopCheckRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, cardTypeId) && FinishFrame(buf);
}

BaseResponse* UserCardDevelopCheckResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserCardDevelopCheckResponse;
}

bool UserCardDevelopCheckResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, cardTypeId, result, secondsLeft);
}

UserCardDevelopQuickRequest::UserCardDevelopQuickRequest() : BaseRequest(55) {}

bool UserCardDevelopQuickRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, cardTypeId, diamonds) && FinishFrame(buf);
}

BaseResponse* UserCardDevelopQuickResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserCardDevelopQuickResponse;
}

bool UserCardDevelopQuickResponse::ReadBuffer(CBuf* buf, int id)
{
    // Same layout as response 54, but kept as a separate class because each id has its own
    // factory.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, cardTypeId, result, secondsLeft);
}

BaseResponse* UserCardFactoryInfoResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserCardFactoryInfoResponse;
}

bool UserCardFactoryInfoResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, secondsSpent) && readList32(buf, queue);
}

UserCardFactoryUpdateRequest::UserCardFactoryUpdateRequest() : BaseRequest(57) {}

bool UserCardFactoryUpdateRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeList32(buf, queue) && FinishFrame(buf);
}

BaseResponse* UserCardFactoryUpdateResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserCardFactoryUpdateResponse;
}

bool UserCardFactoryUpdateResponse::ReadBuffer(CBuf* buf, int id)
{
    // The field named unused still has to be read: it stands before secondsSpent, and leaving it
    // out would shift everything after it.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused, secondsSpent, message)
        && readList32(buf, queue);
}

UserCardFactoryCheckRequest::UserCardFactoryCheckRequest() : BaseRequest(58) {}

BaseResponse* UserCardFactoryCheckResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserCardFactoryCheckResponse;
}

bool UserCardFactoryCheckResponse::ReadBuffer(CBuf* buf, int id)
{
    // Both lists have the same element type, so swapping them would compile and still decode, with
    // waiting and finished cards exchanged.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused, secondsSpent, productionStopped)
        && readList32(buf, queue) && readList32(buf, finished);
}

UserCardFactoryQuickRequest::UserCardFactoryQuickRequest() : BaseRequest(59) {}

bool UserCardFactoryQuickRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, diamonds) && FinishFrame(buf);
}

BaseResponse* UserCardFactoryQuickResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserCardFactoryQuickResponse;
}

bool UserCardFactoryQuickResponse::ReadBuffer(CBuf* buf, int id)
{
    // Unlike 57 and 58, this response carries no queue, only the finished batches.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, result, message) && readList32(buf, finished);
}

BaseResponse* UserCardUseResponse::GetCurrentResponse() { return new (std::nothrow) UserCardUseResponse; }

bool UserCardUseResponse::ReadBuffer(CBuf* buf, int id)
{
    // The elements are plain 32-bit ids, not records with a ReadBuffer of their own.
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, cardIds);
}

UserCardBuyRequest::UserCardBuyRequest() : BaseRequest(61) {}

bool UserCardBuyRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, cardTypeId, count) && FinishFrame(buf);
}

BaseResponse* UserCardBuyResponse::GetCurrentResponse() { return new (std::nothrow) UserCardBuyResponse; }

bool UserCardBuyResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, value1, value2, value3, message);
}

UserCardBagShowRequest::UserCardBagShowRequest() : BaseRequest(233) {}

bool UserCardBagShowRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, userId) && FinishFrame(buf);
}

BaseResponse* UserCardBagShowResponse::GetCurrentResponse() { return new (std::nothrow) UserCardBagShowResponse; }

bool UserCardBagShowResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, cards);
}

void RegisterCardResponses()
{
    // Each number must match the id its request passes to BaseRequest, or the reply would be read
    // with another layout. RegistClass keeps the first factory given for an id, so calling this
    // twice changes nothing.
    ConnManager::RegistClass(52, &UserCardDevelopInfoResponse::GetCurrentResponse);
    ConnManager::RegistClass(53, &UserCardDevelopUpdateResponse::GetCurrentResponse);
    ConnManager::RegistClass(54, &UserCardDevelopCheckResponse::GetCurrentResponse);
    ConnManager::RegistClass(55, &UserCardDevelopQuickResponse::GetCurrentResponse);
    // Ids 56 and 60 have a response but no request class in this group.
    ConnManager::RegistClass(56, &UserCardFactoryInfoResponse::GetCurrentResponse);
    ConnManager::RegistClass(57, &UserCardFactoryUpdateResponse::GetCurrentResponse);
    ConnManager::RegistClass(58, &UserCardFactoryCheckResponse::GetCurrentResponse);
    ConnManager::RegistClass(59, &UserCardFactoryQuickResponse::GetCurrentResponse);
    ConnManager::RegistClass(60, &UserCardUseResponse::GetCurrentResponse);
    ConnManager::RegistClass(61, &UserCardBuyResponse::GetCurrentResponse);
    ConnManager::RegistClass(233, &UserCardBagShowResponse::GetCurrentResponse);
}
