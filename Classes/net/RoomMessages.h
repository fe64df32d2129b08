#pragma once

// Entering, leaving and locking a room, the players and seats of the table and the room's settings.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/RoomRecords.h"

// 193: enter a room. The body after the mode depends on it: 0 a text; 1 a number and a text; 2 a
// number; any other mode nothing more. The client itself sends mode 3 (quick game) and 5 (stage fight).
class UserEnterRoomRequest : public BaseRequest
{
public:
    UserEnterRoomRequest();
    bool WriteBuffer(CBuf* buf) override;

    uint8_t mode = 0;
    int32_t number = 0;
    std::string text;
};

class GameRoomCreateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t result = 0; // 0 entered; 1 to 10 a refusal
    int32_t roomId = 0;
    int32_t wager = 0;
    int32_t roomFigure3 = 0;
    int32_t roomFigure4 = 0;
    int32_t roomFigure5 = 0; // also the current hall id
    int32_t roomFigure6 = 0;
    int32_t roomFigure7 = 0; // the last three only for result 0
    std::string roomName;
    int32_t roomFigure8 = 0;
};

// 194: a player enters. The unnamed fields are kept in order for the room player's record.
class GamePlayerEnterResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t userId = 0;
    uint8_t sex = 0;
    std::string nickname;
    std::string portrait;
    int32_t level = 0;
    uint8_t vipLevel = 0;
    int32_t diamonds = 0;
    int32_t coins = 0;
    int32_t charm = 0;
    uint8_t roomByte1 = 0;
    int32_t drunkenness = 0;
    int32_t maxDrunkenness = 0;
    int32_t roomFigure1 = 0;
    std::string roomText1;
    std::string roomText2;
    uint8_t roomByte2 = 0;
    std::string roomText3;
    int32_t roomFigure2 = 0;
    std::string unusedText;
    int32_t roomFigure3 = 0;
    bool roomFlag1 = false;
    int32_t roomFigure4 = 0;
    uint8_t roomByte3 = 0;
    bool roomFlag2 = false;
    int32_t roomFigure5 = 0;
    uint8_t roomByte4 = 0;
    bool roomFlag3 = false;
};

// 197: leave the room; the answer goes to every player at the table.
class UserLevelRoomRequest : public BaseRequest
{
public:
    UserLevelRoomRequest();
};

class GamePlayerExitResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t userId = 0; // the player who left
};

// 207: user exit.
class UserExitResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
};

// 201: lock the room.
class RoomLockRequest : public BaseRequest
{
public:
    RoomLockRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t lockState = 0; // 1 locked, 0 open
};

class GameRoomLockResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t lockState = 0; // 1 locked
};

// 454: room information.
class RoomUpdateInfoResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t hostId = 0;
    uint8_t lockFlag = 0; // 1 locked
};

// 195: places; 198 (host change) has the same body.
class RoomUpdatePlaceResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackagePlaceState> places;
};

// The factory of 198: a host change is read as a RoomUpdatePlaceResponse.
class RoomUpdateHostResponse
{
public:
    static BaseResponse* GetCurrentResponse();
};

// 196: player states.
class UpdatePlayerStateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackagePlayerState> states;
};

// 107: setup change.
class GameRoomSetupChangeResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
};
