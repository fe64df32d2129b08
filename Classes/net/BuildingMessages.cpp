/*
 * Reads and writes the bodies of messages 48 to 51 and ties each response id to its factory. A
 * request writes header, body and closing patch in one && chain, and a response reads the header
 * first, so the first failure stops the rest and becomes the result.
 */
#include "net/BuildingMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

bool PackageUserBuild::ReadBuffer(CBuf* buf, int)
{
    // Cleared first, so a record read again while not upgrading keeps no old count-down.
    secondsLeft = 0;
    if (!readFields(buf, buildType, level, upgrading)) {
        return false;
    }
    // The fourth field is read only when upgrading is 1: 2, 5, 0 ends after three values, while 2,
    // 5, 1, 90 gives secondsLeft 90. Reading it unconditionally would eat the start of the next
    // building in the list.
    return upgrading != kUpgrading || readField(buf, secondsLeft);
}

// Yields nullptr instead of throwing when memory runs out.
BaseResponse* UserBuildInfoResponse::GetCurrentResponse() { return new (std::nothrow) UserBuildInfoResponse; }

bool UserBuildInfoResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, builds);
}

UserBuildUpdateRequest::UserBuildUpdateRequest() : BaseRequest(49) {}

bool UserBuildUpdateRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, buildType, targetLevel) && FinishFrame(buf);
}

BaseResponse* UserBuildUpdateResponse::GetCurrentResponse() { return new (std::nothrow) UserBuildUpdateResponse; }

bool UserBuildUpdateResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused, result, secondsLeft, message);
}

UserBuildCheckRequest::UserBuildCheckRequest() : BaseRequest(50) {}

bool UserBuildCheckRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, buildType) && FinishFrame(buf);
}

BaseResponse* UserBuildCheckResponse::GetCurrentResponse() { return new (std::nothrow) UserBuildCheckResponse; }

bool UserBuildCheckResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused, result, secondsLeft);
}

UserBuildQuickRequest::UserBuildQuickRequest() : BaseRequest(51) {}

bool UserBuildQuickRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, buildType, diamonds) && FinishFrame(buf);
}

BaseResponse* UserBuildQuickResponse::GetCurrentResponse() { return new (std::nothrow) UserBuildQuickResponse; }

bool UserBuildQuickResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused, result, secondsLeft);
}

void RegisterBuildingResponses()
{
    // Message 48 has no request here; 49 to 51 answer under their request's id.
    ConnManager::RegistClass(48, &UserBuildInfoResponse::GetCurrentResponse);
    ConnManager::RegistClass(49, &UserBuildUpdateResponse::GetCurrentResponse);
    ConnManager::RegistClass(50, &UserBuildCheckResponse::GetCurrentResponse);
    ConnManager::RegistClass(51, &UserBuildQuickResponse::GetCurrentResponse);
}
