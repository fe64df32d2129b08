#pragma once

// Friends, player details, beaten players, rankings and nearby players.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/SocialRecords.h"

// 160: friend list.
class FriendLoadRequest : public BaseRequest
{
public:
    FriendLoadRequest();
    bool WriteBuffer(CBuf* buf) override;
};

class FriendsLoadResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused1 = 0;
    int32_t count = 0;
    int32_t unused2 = 0;
    std::vector<PackageFriend> friends;
};

// 161: player details.
class FriendDetailRequest : public BaseRequest
{
public:
    FriendDetailRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t userId = 0;
};

class FriendsDetailResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t userId = 0;
    std::string portrait;
    std::vector<std::string> pictures;
    std::string nickname;
    int32_t level = 0;
    std::string levelTitle;
    int32_t extraFigure1 = 0;
    int32_t extraFigure2 = 0;
    uint8_t vipLevel = 0;
    int32_t distance = 0; // metres
    std::string profileText;
    bool isFriend = false;
    int32_t sex = 0;
    int32_t loginFigure1 = 0;
    int32_t loginFigure2 = 0;
    int32_t baseFigure3 = 0;
    int32_t coins = 0;
    int32_t charm = 0;
    int32_t drunkenness = 0;
    int32_t unused = 0;
};

// 162: add a friend.
class FriendAddRequest : public BaseRequest
{
public:
    FriendAddRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t userId = 0;
};

class FriendAddResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    // Two user ids, both kept in the store.
    int32_t firstUserId = 0;
    int32_t secondUserId = 0;
};

// 164: delete a friend.
class FriendDeleteRequest : public BaseRequest
{
public:
    FriendDeleteRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t userId = 0;
};

class FriendDeleteResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
};

// 80: beaten players.
class UserSlavesRequest : public BaseRequest
{
public:
    UserSlavesRequest();
};

class UserSlavesResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageSlave> slaves;
    std::vector<PackageSlaveLog> log;
};

// 73: rankings page. A new request holds 1, 1, 1, 0 until the sender fills it.
class UserChartRequest : public BaseRequest
{
public:
    UserChartRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t page = 1;        // from 1
    int32_t kind = 1;        // 3 the ranking list, 1 by distance
    int32_t third = 1;       // the rankings send 3
    int32_t levelFilter = 0; // 0 all
};

class UserTopResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused1 = 0;
    int32_t count = 0;
    int32_t unused2 = 0;
    std::vector<PackageUserTop> rows;
};

// 176: nearby players page.
class AroundLoadRequest : public BaseRequest
{
public:
    AroundLoadRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t pageSize = 15;
    int32_t page = 0;
};

class AroundLoadResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused1 = 0;
    int32_t count = 0;
    int32_t unused2 = 0;
    std::vector<PackageFriend> players;
};

// 177: own location; no answer.
class AroundReceiveXYRequest : public BaseRequest
{
public:
    AroundReceiveXYRequest();
    bool WriteBuffer(CBuf* buf) override;

    // False while both coordinates are within 0.000001 of 0: such a request is not sent.
    bool hasLocation() const;

    int32_t userId = 0;
    double latitude = 0.0;
    double longitude = 0.0;
};

// 178: all nearby players; the body of 176.
class AllAroundLoadResponse : public AroundLoadResponse
{
public:
    static BaseResponse* GetCurrentResponse();
};
