/*
 * Builds the hall requests and reads the hall answers. Requests that carry a body write it between
 * WriteHead and FinishFrame, while leaving a hall, asking for the room list and entering the
 * suitable hall rely on the inherited WriteBuffer. Answers are created by the factories registered
 * at the end, then filled by ReadBuffer, which returns false at the first field that cannot be
 * read, so that ConnManager discards the frame.
 */
#include "net/HallMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

UserEnterHallRequest::UserEnterHallRequest() : BaseRequest(145) {}

bool UserEnterHallRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeList32(buf, hallIds) && FinishFrame(buf);
}

BaseResponse* UserEnterHallResponse::GetCurrentResponse() { return new (std::nothrow) UserEnterHallResponse; }

bool UserEnterHallResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, rooms);
}

UserExitHallRequest::UserExitHallRequest() : BaseRequest(146) {}

BaseResponse* UserExitHallResponse::GetCurrentResponse() { return new (std::nothrow) UserExitHallResponse; }

bool UserExitHallResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, result);
}

UserRoomListRequest::UserRoomListRequest() : BaseRequest(147) {}

BaseResponse* UserRoomListResponse::GetCurrentResponse() { return new (std::nothrow) UserRoomListResponse; }

bool UserRoomListResponse::ReadBuffer(CBuf* buf, int id)
{
    // The hall ids come first, then the details of the current hall. This message also answers
    // request 150, so its arrival alone does not tell which request led to it.
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, hallIds)
        && readFields(buf, currentHallId, hallText1, hallText2, entryFee, flag, figure1, figure2);
}

HallTypeListRequest::HallTypeListRequest() : BaseRequest(148) {}

bool HallTypeListRequest::WriteBuffer(CBuf* buf)
{
    // The body is a constant zero byte that no member sets.
    return WriteHead(buf) && writeField(buf, uint8_t {0}) && FinishFrame(buf);
}

BaseResponse* HallTypeListResponse::GetCurrentResponse() { return new (std::nothrow) HallTypeListResponse; }

bool HallTypeListResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, types);
}

UserEnterSuitHallRequest::UserEnterSuitHallRequest() : BaseRequest(150) {}

BaseResponse* UserChooseHallTypeResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserChooseHallTypeResponse;
}

bool UserChooseHallTypeResponse::ReadBuffer(CBuf* buf, int id)
{
    if (!BaseResponse::ReadBuffer(buf, id) || !readFields(buf, hallId, ok)) {
        return false;
    }
    // With ok true the || stops before message, which stays empty because the frame carries none.
    // With ok false the text is required, and failing to read it fails the whole frame.
    return ok || readField(buf, message);
}

BaseResponse* HallReturnMessageResponse::GetCurrentResponse()
{
    return new (std::nothrow) HallReturnMessageResponse;
}

bool HallReturnMessageResponse::ReadBuffer(CBuf* buf, int id)
{
    if (!BaseResponse::ReadBuffer(buf, id) || !readField(buf, flag)) {
        return false;
    }
    return flag || readField(buf, message);
}

BaseResponse* RoomReturnMessageResponse::GetCurrentResponse()
{
    // Only the created type differs from 149; ReadBuffer is inherited, so a change to the body of
    // 149 changes 152 too.
    return new (std::nothrow) RoomReturnMessageResponse;
}

void RegisterHallResponses()
{
    ConnManager::RegistClass(145, &UserEnterHallResponse::GetCurrentResponse);
    ConnManager::RegistClass(146, &UserExitHallResponse::GetCurrentResponse);
    ConnManager::RegistClass(147, &UserRoomListResponse::GetCurrentResponse);
    ConnManager::RegistClass(148, &HallTypeListResponse::GetCurrentResponse);
    ConnManager::RegistClass(149, &HallReturnMessageResponse::GetCurrentResponse);
    ConnManager::RegistClass(152, &RoomReturnMessageResponse::GetCurrentResponse);
    ConnManager::RegistClass(405, &UserChooseHallTypeResponse::GetCurrentResponse);
}
