/*
 * Encodes the friend, ranking and nearby-player requests and decodes their answers. Request bodies
 * are written between WriteHead and FinishFrame; an answer reads its base part first, then its own
 * fields in wire order, and the first failure in the && chain ends the work. The friend, ranking
 * and nearby lists share one shape: a figure, the row count, another figure, then the rows. The
 * factories are handed to ConnManager in one place at the end.
 */
#include "net/SocialMessages.h"

#include <cmath>
#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

FriendLoadRequest::FriendLoadRequest() : BaseRequest(160) {}

bool FriendLoadRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, int32_t {1}) && FinishFrame(buf);
}

BaseResponse* FriendsLoadResponse::GetCurrentResponse() { return new (std::nothrow) FriendsLoadResponse; }

bool FriendsLoadResponse::ReadBuffer(CBuf* buf, int id)
{
    // The count is kept apart from the rows because unused2 stands between them; with count 2,
    // readElements is asked for two friends after that figure has been consumed.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused1, count, unused2)
        && readElements(buf, count, friends);
}

FriendDetailRequest::FriendDetailRequest() : BaseRequest(161) {}

bool FriendDetailRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, userId) && FinishFrame(buf);
}

BaseResponse* FriendsDetailResponse::GetCurrentResponse() { return new (std::nothrow) FriendsDetailResponse; }

bool FriendsDetailResponse::ReadBuffer(CBuf* buf, int id)
{
    // The picture list sits in the middle of the body, so the fields are split into two groups;
    // nickname starts only where the pictures end.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, userId, portrait) && readList8(buf, pictures)
        && readFields(buf, nickname, level, levelTitle, extraFigure1, extraFigure2, vipLevel, distance, profileText,
                      isFriend, sex, loginFigure1, loginFigure2, baseFigure3, coins, charm, drunkenness, unused);
}

FriendAddRequest::FriendAddRequest() : BaseRequest(162) {}

bool FriendAddRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, userId) && FinishFrame(buf);
}

BaseResponse* FriendAddResponse::GetCurrentResponse() { return new (std::nothrow) FriendAddResponse; }

bool FriendAddResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, firstUserId, secondUserId);
}

FriendDeleteRequest::FriendDeleteRequest() : BaseRequest(164) {}

bool FriendDeleteRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, userId) && FinishFrame(buf);
}

BaseResponse* FriendDeleteResponse::GetCurrentResponse() { return new (std::nothrow) FriendDeleteResponse; }

bool FriendDeleteResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, unused);
}

// The request adds no body of its own, so it keeps the inherited WriteBuffer.
UserSlavesRequest::UserSlavesRequest() : BaseRequest(80) {}

BaseResponse* UserSlavesResponse::GetCurrentResponse() { return new (std::nothrow) UserSlavesResponse; }

bool UserSlavesResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, slaves) && readList32(buf, log);
}

UserChartRequest::UserChartRequest() : BaseRequest(73) {}

bool UserChartRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, page, kind, third, levelFilter) && FinishFrame(buf);
}

BaseResponse* UserTopResponse::GetCurrentResponse() { return new (std::nothrow) UserTopResponse; }

bool UserTopResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused1, count, unused2)
        && readElements(buf, count, rows);
}

AroundLoadRequest::AroundLoadRequest() : BaseRequest(176) {}

bool AroundLoadRequest::WriteBuffer(CBuf* buf)
{
    // The page size goes before the page; an untouched request sends 15, then 0.
    return WriteHead(buf) && writeFields(buf, pageSize, page) && FinishFrame(buf);
}

BaseResponse* AroundLoadResponse::GetCurrentResponse() { return new (std::nothrow) AroundLoadResponse; }

bool AroundLoadResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, unused1, count, unused2)
        && readElements(buf, count, players);
}

AroundReceiveXYRequest::AroundReceiveXYRequest() : BaseRequest(177) {}

bool AroundReceiveXYRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, userId, latitude, longitude) && FinishFrame(buf);
}

bool AroundReceiveXYRequest::hasLocation() const
{
    const double epsilon = 0.000001;
    // Only a pair close to 0, 0 counts as missing: latitude 0 with longitude 10 gives true. The
    // sender has to ask first, since WriteBuffer does not check. A NaN fails its comparison and so
    // also gives true.
    return !(std::fabs(latitude) <= epsilon && std::fabs(longitude) <= epsilon);
}

// Needs its own factory to create this type, but reading is the inherited
// AroundLoadResponse::ReadBuffer, so a change to the body of 176 also changes 178.
BaseResponse* AllAroundLoadResponse::GetCurrentResponse() { return new (std::nothrow) AllAroundLoadResponse; }

// 176 and 178 get different factories though their bodies match. 177 has no entry because that
// request has no answer.
void RegisterSocialResponses()
{
    ConnManager::RegistClass(73, &UserTopResponse::GetCurrentResponse);
    ConnManager::RegistClass(80, &UserSlavesResponse::GetCurrentResponse);
    ConnManager::RegistClass(160, &FriendsLoadResponse::GetCurrentResponse);
    ConnManager::RegistClass(161, &FriendsDetailResponse::GetCurrentResponse);
    ConnManager::RegistClass(162, &FriendAddResponse::GetCurrentResponse);
    ConnManager::RegistClass(164, &FriendDeleteResponse::GetCurrentResponse);
    ConnManager::RegistClass(176, &AroundLoadResponse::GetCurrentResponse);
    ConnManager::RegistClass(178, &AllAroundLoadResponse::GetCurrentResponse);
}
