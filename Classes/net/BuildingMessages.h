#pragma once

// The card buildings (club, research lab, card factory, card warehouse): their levels and upgrades.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"

class CBuf;

// One building. A building that is upgrading also carries the seconds left of its upgrade.
struct PackageUserBuild
{
    static constexpr int32_t kUpgrading = 1;

    int32_t buildType = 0; // 1 club, 2 research lab, 3 card factory, 4 card warehouse
    int32_t level = 0;
    int32_t upgrading = 0; // 1 = yes
    int32_t secondsLeft = 0; // only on the wire while upgrading

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// 48: every building of the player, pushed after login.
class UserBuildInfoResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageUserBuild> builds;
};

// 49: upgrade a building to the next level.
class UserBuildUpdateRequest : public BaseRequest
{
public:
    UserBuildUpdateRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t buildType = 0;
    int32_t targetLevel = 0; // current level + 1
};

class UserBuildUpdateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
    int32_t result = 0; // 1 = started
    int32_t secondsLeft = 0;
    std::string message;
};

// 50: ask whether an upgrade has finished (sent when its count-down ends).
class UserBuildCheckRequest : public BaseRequest
{
public:
    UserBuildCheckRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t buildType = 0;
};

class UserBuildCheckResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
    int32_t result = 0;
    int32_t secondsLeft = 0; // 0 = finished
};

// 51: finish an upgrade at once for diamonds.
class UserBuildQuickRequest : public BaseRequest
{
public:
    UserBuildQuickRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t buildType = 0;
    int32_t diamonds = 0;
};

class UserBuildQuickResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
    int32_t result = 0;
    int32_t secondsLeft = 0;
};

