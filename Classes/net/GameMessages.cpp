/*
 * Turns the table's game messages into frames and back, with each body a sequence of fields in a
 * fixed order. A request gives its id to BaseRequest when built; its WriteBuffer runs head, body
 * and FinishFrame as one && chain, so the first failed step ends the write with false and
 * ConnManager::send drops the request. In the other direction ConnManager picks a factory by
 * message id, and the new object's ReadBuffer lets BaseResponse read first, then takes its own
 * fields. RegisterGameResponses has to run before such frames are drained.
 */
#include "net/GameMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

GameShakePrepareRequest::GameShakePrepareRequest() : BaseRequest(192) {}

bool GameShakePrepareRequest::WriteBuffer(CBuf* buf)
{
    // The body is the constant 2. The braces fix it as one byte; a bare 2 would be passed as an
    // int.
    return WriteHead(buf) && writeField(buf, uint8_t {2}) && FinishFrame(buf);
}

// A failed allocation gives null here rather than an exception, as in the other factories below.
BaseResponse* ShakePrePareResponse::GetCurrentResponse() { return new (std::nothrow) ShakePrePareResponse; }

bool ShakePrePareResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, hideReady);
}

// A 202 frame yields the same class as a 199, so the C++ type cannot tell them apart; the id
// passed to responseProcess can.
BaseResponse* ShakeOtherPrePareResponse::GetCurrentResponse() { return new (std::nothrow) ShakePrePareResponse; }

BaseResponse* GameStartResponse::GetCurrentResponse() { return new (std::nothrow) GameStartResponse; }

bool GameStartResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, stake) && readList32(buf, players);
}

BaseResponse* GameStartBoutResponse::GetCurrentResponse() { return new (std::nothrow) GameStartBoutResponse; }

bool GameStartBoutResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, byte1, byte2);
}

GameCallRequest::GameCallRequest() : BaseRequest(210) {}

bool GameCallRequest::WriteBuffer(CBuf* buf)
{
    // A bid of five threes with ones wild goes out as 5, 3, 0.
    return WriteHead(buf) && writeFields(buf, count, face, zhai) && FinishFrame(buf);
}

BaseResponse* GameTrunResponse::GetCurrentResponse() { return new (std::nothrow) GameTrunResponse; }

bool GameTrunResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, turnUserId, lastBidderId, count, face, zhai);
}

GameOpenRequest::GameOpenRequest() : BaseRequest(211) {}

bool GameOpenRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, kind) && FinishFrame(buf);
}

BaseResponse* GameOpenResponse::GetCurrentResponse() { return new (std::nothrow) GameOpenResponse; }

bool GameOpenResponse::ReadBuffer(CBuf* buf, int id)
{
    // ok decides the layout of the rest, so it is read before any other field of the body.
    if (!BaseResponse::ReadBuffer(buf, id) || !readField(buf, ok)) {
        return false;
    }
    if (!ok) {
        // A refused open ends after this text, so reading on would ask for fields the frame does
        // not hold. The read then succeeds with ok false and the ids and amounts still 0, so check
        // ok before using them.
        return readField(buf, message);
    }
    // dice lies between grabOpen and results and goes through readList8, while results needs
    // readList32. Moving a field or swapping the readers would misread what follows.
    return readFields(buf, openerId, openedId, count, face, zhai, grabOpen) && readList8(buf, dice)
        && readList32(buf, results)
        && readFields(buf, winnerId, winnerAmount, loserId, loserAmount, charmChange, deadDrunk, drunkIncrease,
                      figure1, figure2);
}

BaseResponse* GameOverResponse::GetCurrentResponse() { return new (std::nothrow) GameOverResponse; }

bool GameOverResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id);
}

GameCharRequest::GameCharRequest() : BaseRequest(212) {}

bool GameCharRequest::WriteBuffer(CBuf* buf)
{
    // text is written whatever the kind, so face 2 goes out as 102 followed by an empty string.
    return WriteHead(buf) && writeFields(buf, kind, text) && FinishFrame(buf);
}

BaseResponse* UserChatResponse::GetCurrentResponse() { return new (std::nothrow) UserChatResponse; }

bool UserChatResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, senderId, kind, text);
}

BaseResponse* BrocPropUseResponse::GetCurrentResponse() { return new (std::nothrow) BrocPropUseResponse; }

bool BrocPropUseResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, userId, propId, drunkenness, maxDrunkenness);
}

BaseResponse* GameRoomPlayerCoinResponse::GetCurrentResponse()
{
    return new (std::nothrow) GameRoomPlayerCoinResponse;
}

bool GameRoomPlayerCoinResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, userId, coinsAdded, coinsNow);
}

BaseResponse* CoinNotEnoughResponse::GetCurrentResponse() { return new (std::nothrow) CoinNotEnoughResponse; }

bool CoinNotEnoughResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, firstCount, secondCount, coins);
}

void RegisterGameResponses()
{
    // A second run changes nothing, since the first registration of an id stays. Ids 210, 211 and
    // 212 are also request ids, but this table serves received frames only, so the two uses do not
    // clash.
    ConnManager::RegistClass(8, &BrocPropUseResponse::GetCurrentResponse);
    ConnManager::RegistClass(199, &ShakePrePareResponse::GetCurrentResponse);
    ConnManager::RegistClass(202, &ShakeOtherPrePareResponse::GetCurrentResponse);
    ConnManager::RegistClass(206, &GameRoomPlayerCoinResponse::GetCurrentResponse);
    ConnManager::RegistClass(208, &GameStartResponse::GetCurrentResponse);
    ConnManager::RegistClass(209, &GameStartBoutResponse::GetCurrentResponse);
    ConnManager::RegistClass(210, &GameTrunResponse::GetCurrentResponse);
    ConnManager::RegistClass(211, &GameOpenResponse::GetCurrentResponse);
    ConnManager::RegistClass(212, &UserChatResponse::GetCurrentResponse);
    ConnManager::RegistClass(213, &GameOverResponse::GetCurrentResponse);
    ConnManager::RegistClass(240, &CoinNotEnoughResponse::GetCurrentResponse);
}
