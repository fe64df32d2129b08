#pragma once

// The halls: entering and leaving one, the room list, the hall types, the suitable hall, the chosen
// hall type and the hall and room messages.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/HallRecords.h"

// 145: enter a hall.
class UserEnterHallRequest : public BaseRequest
{
public:
    UserEnterHallRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::vector<int32_t> hallIds;
};

class UserEnterHallResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageHallRoom> rooms;
};

// 146: leave the hall.
class UserExitHallRequest : public BaseRequest
{
public:
    UserExitHallRequest();
};

class UserExitHallResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool result = false;
};

// 147: room list.
class UserRoomListRequest : public BaseRequest
{
public:
    UserRoomListRequest();
};

class UserRoomListResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<int32_t> hallIds;
    int32_t currentHallId = 0;
    std::string hallText1;
    std::string hallText2;
    int32_t entryFee = 0; // of the current hall
    bool flag = false;
    int32_t figure1 = 0;
    int32_t figure2 = 0;
};

// 148: hall types.
class HallTypeListRequest : public BaseRequest
{
public:
    HallTypeListRequest();
    bool WriteBuffer(CBuf* buf) override;
};

class HallTypeListResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageHallType> types;
};

// 150: enter the suitable hall; answered by a 147.
class UserEnterSuitHallRequest : public BaseRequest
{
public:
    UserEnterSuitHallRequest();
};

// 405: hall type chosen.
class UserChooseHallTypeResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t hallId = 0;
    bool ok = false;
    std::string message; // only when not ok
};

// 149: hall message; a flag and, when it is false, a text.
class HallReturnMessageResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool flag = false;
    std::string message; // only when the flag is false
};

// 152: room message; the body of 149.
class RoomReturnMessageResponse : public HallReturnMessageResponse
{
public:
    static BaseResponse* GetCurrentResponse();
};
