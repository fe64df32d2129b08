/*
 * Builds the requests to enter, leave and lock a room and parses what the server sends about the
 * room and its players. Entering is the one request whose body varies: a mode value decides which
 * fields follow it. On the reading side the room-creation answer varies too, with its result
 * deciding whether the last fields are present. The other bodies have a fixed field order or a
 * single list, and all are read after the base part.
 */
#include "net/RoomMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

UserEnterRoomRequest::UserEnterRoomRequest() : BaseRequest(193) {}

bool UserEnterRoomRequest::WriteBuffer(CBuf* buf)
{
    // The mode goes first because it tells the reader which fields come next.
    if (!WriteHead(buf) || !writeField(buf, mode)) {
        return false;
    }
    bool ok = true;
    // Mode 0 sends the text, mode 2 the number, and mode 1 the number and then the text. With mode
    // 1, number 7 and text "ab", the body is 1, 7, "ab". Fields the mode does not use are left
    // out, even if the caller set them.
    switch (mode) {
    case 0: ok = writeField(buf, text); break;
    case 1: ok = writeFields(buf, number, text); break;
    case 2: ok = writeField(buf, number); break;
    // Any other mode adds nothing, so the frame ends right after the mode value and is still sent
    // as complete.
    default: break;
    }
    // A failed field write skips FinishFrame, so a partial body is not closed as a valid frame.
    return ok && FinishFrame(buf);
}

BaseResponse* GameRoomCreateResponse::GetCurrentResponse() { return new (std::nothrow) GameRoomCreateResponse; }

bool GameRoomCreateResponse::ReadBuffer(CBuf* buf, int id)
{
    if (!BaseResponse::ReadBuffer(buf, id)
        || !readFields(buf, result, roomId, wager, roomFigure3, roomFigure4, roomFigure5, roomFigure6)) {
        return false;
    }
    // Only result 0 is followed by the last three fields. For any other result the body is
    // complete here, and those members keep their defaults.
    return result != 0 || readFields(buf, roomFigure7, roomName, roomFigure8);
}

BaseResponse* GamePlayerEnterResponse::GetCurrentResponse() { return new (std::nothrow) GamePlayerEnterResponse; }

bool GamePlayerEnterResponse::ReadBuffer(CBuf* buf, int id)
{
    // All 27 fields are found by position alone, including unusedText. Dropping, adding or
    // retyping one shifts everything behind it, so change this list only together with the
    // server's message.
    return BaseResponse::ReadBuffer(buf, id)
        && readFields(buf, userId, sex, nickname, portrait, level, vipLevel, diamonds, coins, charm, roomByte1,
                      drunkenness, maxDrunkenness, roomFigure1, roomText1, roomText2, roomByte2, roomText3,
                      roomFigure2, unusedText, roomFigure3, roomFlag1, roomFigure4, roomByte3, roomFlag2,
                      roomFigure5, roomByte4, roomFlag3);
}

// Leaving needs no fields, so the constructor only sets the id; 197 is also the id under which a
// player's exit arrives.
UserLevelRoomRequest::UserLevelRoomRequest() : BaseRequest(197) {}

BaseResponse* GamePlayerExitResponse::GetCurrentResponse() { return new (std::nothrow) GamePlayerExitResponse; }

bool GamePlayerExitResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, userId);
}

BaseResponse* UserExitResponse::GetCurrentResponse() { return new (std::nothrow) UserExitResponse; }

bool UserExitResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, unused);
}

RoomLockRequest::RoomLockRequest() : BaseRequest(201) {}

bool RoomLockRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, lockState) && FinishFrame(buf);
}

BaseResponse* GameRoomLockResponse::GetCurrentResponse() { return new (std::nothrow) GameRoomLockResponse; }

bool GameRoomLockResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, lockState);
}

BaseResponse* RoomUpdateInfoResponse::GetCurrentResponse() { return new (std::nothrow) RoomUpdateInfoResponse; }

bool RoomUpdateInfoResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, hostId, lockFlag);
}

BaseResponse* RoomUpdatePlaceResponse::GetCurrentResponse() { return new (std::nothrow) RoomUpdatePlaceResponse; }

bool RoomUpdatePlaceResponse::ReadBuffer(CBuf* buf, int id)
{
    // The places use the 8-bit list form while the player states below use the 32-bit one;
    // exchanging the two would misread the element count.
    return BaseResponse::ReadBuffer(buf, id) && readList8(buf, places);
}

BaseResponse* RoomUpdateHostResponse::GetCurrentResponse() { return new (std::nothrow) RoomUpdatePlaceResponse; }

BaseResponse* UpdatePlayerStateResponse::GetCurrentResponse()
{
    return new (std::nothrow) UpdatePlayerStateResponse;
}

bool UpdatePlayerStateResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readList32(buf, states);
}

BaseResponse* GameRoomSetupChangeResponse::GetCurrentResponse()
{
    return new (std::nothrow) GameRoomSetupChangeResponse;
}

bool GameRoomSetupChangeResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, byte1, byte2);
}

void RegisterRoomResponses()
{
    // The ids 193, 197 and 201 are shared with the requests above, so one number means a request
    // on the way out and a response on the way in.
    ConnManager::RegistClass(107, &GameRoomSetupChangeResponse::GetCurrentResponse);
    ConnManager::RegistClass(193, &GameRoomCreateResponse::GetCurrentResponse);
    ConnManager::RegistClass(194, &GamePlayerEnterResponse::GetCurrentResponse);
    ConnManager::RegistClass(195, &RoomUpdatePlaceResponse::GetCurrentResponse);
    ConnManager::RegistClass(196, &UpdatePlayerStateResponse::GetCurrentResponse);
    ConnManager::RegistClass(197, &GamePlayerExitResponse::GetCurrentResponse);
    ConnManager::RegistClass(198, &RoomUpdateHostResponse::GetCurrentResponse);
    ConnManager::RegistClass(201, &GameRoomLockResponse::GetCurrentResponse);
    ConnManager::RegistClass(207, &UserExitResponse::GetCurrentResponse);
    ConnManager::RegistClass(454, &RoomUpdateInfoResponse::GetCurrentResponse);
}
