/*
 * Asks for the free-reward state, reports reward actions and parses both answers. The state
 * request has no fields of its own, so only its id is set here, while the action request adds a
 * single byte between head and frame end.
 */
#include "net/RewardMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

UserRewardStateRequest::UserRewardStateRequest() : BaseRequest(136) {}

BaseResponse* UserRewardStateResponse::GetCurrentResponse() { return new (std::nothrow) UserRewardStateResponse; }

bool UserRewardStateResponse::ReadBuffer(CBuf* buf, int id)
{
    // Three uint8_t fields come before eight int32_t ones. The two unused values must still be
    // read, or the reward kinds and amounts behind them would take the wrong data.
    return BaseResponse::ReadBuffer(buf, id)
        && readFields(buf, ratingState, circleShared, inviteShared, circleSecondsLeft, inviteSecondsLeft, unused1,
                      unused2, circleRewardKind, circleRewardAmount, inviteRewardKind, inviteRewardAmount);
}

UserRewardActionRequest::UserRewardActionRequest() : BaseRequest(135) {}

bool UserRewardActionRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, action) && FinishFrame(buf);
}

BaseResponse* UserRewardActionResponse::GetCurrentResponse() { return new (std::nothrow) UserRewardActionResponse; }

bool UserRewardActionResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, flag, value1, byte1, byte2, byte3, value2, value3);
}

void RegisterRewardResponses()
{
    ConnManager::RegistClass(135, &UserRewardActionResponse::GetCurrentResponse);
    ConnManager::RegistClass(136, &UserRewardStateResponse::GetCurrentResponse);
}
