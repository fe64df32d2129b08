#pragma once

// One game at the table: readiness, the start, the bids, the open and its result, chat, props used,
// and the money messages that arrive while sitting at a table.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/RoomRecords.h"

// 192: ready; answered by 199 to the sender and 202 to the others.
class GameShakePrepareRequest : public BaseRequest
{
public:
    GameShakePrepareRequest();
    bool WriteBuffer(CBuf* buf) override;
};

// 199 and 202: ready state.
class ShakePrePareResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool hideReady = false; // false: show the ready control; true: hide it
};

// The factory of 202: the other players' ready state is read as a ShakePrePareResponse.
class ShakeOtherPrePareResponse
{
public:
    static BaseResponse* GetCurrentResponse();
};

// 208: game start.
class GameStartResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t stake = 0;
    std::vector<PackageGameStart> players;
};

// 209: bout start.
class GameStartBoutResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
};

// 210: bid.
class GameCallRequest : public BaseRequest
{
public:
    GameCallRequest();
    bool WriteBuffer(CBuf* buf) override;

    uint8_t count = 0;
    uint8_t face = 0; // 1 to 6
    uint8_t zhai = 0; // 1: ones are not wild
};

class GameTrunResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t turnUserId = 0;
    int32_t lastBidderId = 0; // -1 none
    uint8_t count = 0;
    uint8_t face = 0;
    bool zhai = false;
};

// 211: open.
class GameOpenRequest : public BaseRequest
{
public:
    GameOpenRequest();
    bool WriteBuffer(CBuf* buf) override;

    uint8_t kind = 0; // 0 open, 1 grab-open
};

class GameOpenResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool ok = false;
    std::string message; // only when refused; nothing else follows it
    int32_t openerId = 0;
    int32_t openedId = 0; // the last bidder
    uint8_t count = 0;
    uint8_t face = 0;
    bool zhai = false;
    bool grabOpen = false;
    std::vector<PackageOpenDice> dice;
    std::vector<PackageOpenPlayer> results;
    int32_t winnerId = 0;
    int32_t winnerAmount = 0;
    int32_t loserId = 0;
    int32_t loserAmount = 0;
    int32_t charmChange = 0;
    bool deadDrunk = false;
    int8_t drunkIncrease = 0; // the loser's, signed
    int32_t figure1 = 0;
    int32_t figure2 = 0;
};

// 213: game over; the body is empty.
class GameOverResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;
};

// 212: chat. Kinds: -1 a typed line, 23 + i greeting phrase i, 100 + j face j (text empty).
class GameCharRequest : public BaseRequest
{
public:
    GameCharRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t kind = -1;
    std::string text;
};

class UserChatResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t senderId = 0;
    int32_t kind = 0;
    std::string text;
};

// 8: a prop was used at the table.
class BrocPropUseResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t userId = 0;
    int32_t propId = 0;
    int32_t drunkenness = 0;
    int32_t maxDrunkenness = 0;
};

// 206: player coins.
class GameRoomPlayerCoinResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t userId = 0;
    int32_t coinsAdded = 0;
    int32_t coinsNow = 0;
};

// 240: coins not enough.
class CoinNotEnoughResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t firstCount = 0;
    uint8_t secondCount = 0;
    int32_t coins = 0; // offered
};
