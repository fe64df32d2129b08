/*
 * Declares two request and answer pairs: one fetches the state of the rating, friends-circle and
 * invite rewards, the other reports a step or claims a reward. The answers start zeroed and are
 * filled by ReadBuffer, whose field list, not the declaration order here, decides the wire order.
 */
#pragma once

// Free rewards: the rating, friends-circle and invite rewards and their state.

#include <cstdint>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"

class CBuf;

// 136: the state of the free rewards.
class UserRewardStateRequest : public BaseRequest
{
public:
    UserRewardStateRequest();
};

class UserRewardStateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t ratingState = 0;
    uint8_t circleShared = 0;
    uint8_t inviteShared = 0;
    int32_t circleSecondsLeft = 0;
    int32_t inviteSecondsLeft = 0;
    int32_t unused1 = 0;
    int32_t unused2 = 0;
    int32_t circleRewardKind = 0;
    int32_t circleRewardAmount = 0;
    int32_t inviteRewardKind = 0;
    int32_t inviteRewardAmount = 0;
};

// 135: report a reward action or claim a reward.
class UserRewardActionRequest : public BaseRequest
{
public:
    // These values go on the wire as the action byte, so they must not be renumbered. Odd values
    // report a step and the even value after each claims its reward. Invite comes before circle
    // here, the reverse of the state answer.
    static constexpr uint8_t kRated = 1;
    static constexpr uint8_t kClaimRating = 2;
    static constexpr uint8_t kInviteShared = 3;
    static constexpr uint8_t kClaimInvite = 4;
    static constexpr uint8_t kCircleShared = 5;
    static constexpr uint8_t kClaimCircle = 6;

    UserRewardActionRequest();
    bool WriteBuffer(CBuf* buf) override;

    uint8_t action = kRated;
};

class UserRewardActionResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool flag = false;
    int32_t value1 = 0;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    uint8_t byte3 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
};

