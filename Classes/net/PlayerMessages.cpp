/*
 * Parses the messages about the player's own data and builds the profile, report and feedback
 * requests. The registration function at the end ties message ids to factories; a factory makes an
 * empty response, and ReadBuffer then fills it, base part first and body fields in wire order. Two
 * bodies change shape with a value read earlier: the base data by its VIP level and the profile
 * answer by its ok flag. A false return means the message was not read completely, so its fields
 * must not be used.
 */
#include "net/PlayerMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

BaseResponse* UpdatePrivateInfoResponse::GetCurrentResponse()
{
    // The nothrow form returns null when memory runs out instead of throwing, so the caller has to
    // check the pointer. Nothing here keeps the object.
    return new (std::nothrow) UpdatePrivateInfoResponse;
}

bool UpdatePrivateInfoResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, diamonds, coins, charm, unusedByte);
}

BaseResponse* UpdateBaseInfoResponse::GetCurrentResponse() { return new (std::nothrow) UpdateBaseInfoResponse; }

bool UpdateBaseInfoResponse::ReadBuffer(CBuf* buf, int id)
{
    // These fields sit in front of three lists, so one wrong type or position here would shift the
    // counts read after them. The unused field is read for the same reason.
    if (!BaseResponse::ReadBuffer(buf, id)
        || !readFields(buf, extraFigure1, extraFigure2, level, levelTitle, loginFigure1, loginFigure2, drunkenness,
                       unused, baseFigure3, portrait)) {
        return false;
    }
    int count = 0;
    // The picture count is read apart from its elements, unlike the two lists below, because the
    // message keeps the count as well. A count of 0 leaves no elements to read.
    if (!buf->ReadByteCount(count) || !readElements(buf, count, pictures)) {
        return false;
    }
    // Set only after the pictures were read, so a failed list leaves pictureCount at 0.
    pictureCount = count;
    if (!readList32(buf, props) || !readList32(buf, cards) || !readFields(buf, stageLevel, vipLevel)) {
        return false;
    }
    // The text is on the wire only for a nonzero VIP level. At level 0 the message ends here, and
    // trying to read it would fail a complete message.
    return vipLevel == 0 || readField(buf, vipText);
}

BaseResponse* LoginAwardResponse::GetCurrentResponse() { return new (std::nothrow) LoginAwardResponse; }

bool LoginAwardResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, userId, unused);
}

BaseResponse* UserMasterDetailResponse::GetCurrentResponse() { return new (std::nothrow) UserMasterDetailResponse; }

bool UserMasterDetailResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, unused);
}

BaseResponse* UserOnlineTimeResponse::GetCurrentResponse() { return new (std::nothrow) UserOnlineTimeResponse; }

bool UserOnlineTimeResponse::ReadBuffer(CBuf* buf, int id)
{
    // The skipped value still has to be read, since the fields behind it are found only by
    // position.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, flag1, flag2, skipped, value, figure1, figure2, text);
}

BaseResponse* PingResponse::GetCurrentResponse() { return new (std::nothrow) PingResponse; }

bool PingResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id);
}

UserUpdateInfoRequest::UserUpdateInfoRequest() : BaseRequest(256) {}

bool UserUpdateInfoRequest::WriteBuffer(CBuf* buf)
{
    // The picture list uses the 8-bit list form, which is why the header limits it to 255 entries.
    return WriteHead(buf) && writeFields(buf, nickname, sex, portrait) && writeList8(buf, pictures) && FinishFrame(buf);
}

BaseResponse* UserUpdateInfoResponse::GetCurrentResponse() { return new (std::nothrow) UserUpdateInfoResponse; }

bool UserUpdateInfoResponse::ReadBuffer(CBuf* buf, int id)
{
    if (!BaseResponse::ReadBuffer(buf, id) || !readField(buf, ok)) {
        return false;
    }
    // Success ends the body after the flag and leaves message empty; only a refusal carries a text
    // to read.
    return ok || readField(buf, message);
}

UserReportRequest::UserReportRequest() : BaseRequest(21) {}

bool UserReportRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, reporterId, reportedId, reportedPortrait) && FinishFrame(buf);
}

BaseResponse* UserReportResponse::GetCurrentResponse() { return new (std::nothrow) UserReportResponse; }

bool UserReportResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, result);
}

UserFeedbackRequest::UserFeedbackRequest() : BaseRequest(96) {}

bool UserFeedbackRequest::WriteBuffer(CBuf* buf)
{
    // The texts go out in the order they have in the vector, using the 32-bit list form rather
    // than the 8-bit one of the pictures.
    return WriteHead(buf) && writeList32(buf, texts) && FinishFrame(buf);
}

BaseResponse* UserFeedbackResponse::GetCurrentResponse() { return new (std::nothrow) UserFeedbackResponse; }

bool UserFeedbackResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, result);
}

void RegisterPlayerResponses()
{
    // Ids 21, 96 and 256 must equal those given to the request constructors above, as an answer
    // comes back under its request's id.
    ConnManager::RegistClass(2, &UpdatePrivateInfoResponse::GetCurrentResponse);
    ConnManager::RegistClass(3, &UpdateBaseInfoResponse::GetCurrentResponse);
    ConnManager::RegistClass(7, &PingResponse::GetCurrentResponse);
    ConnManager::RegistClass(9, &LoginAwardResponse::GetCurrentResponse);
    ConnManager::RegistClass(21, &UserReportResponse::GetCurrentResponse);
    ConnManager::RegistClass(82, &UserMasterDetailResponse::GetCurrentResponse);
    ConnManager::RegistClass(96, &UserFeedbackResponse::GetCurrentResponse);
    ConnManager::RegistClass(256, &UserUpdateInfoResponse::GetCurrentResponse);
    ConnManager::RegistClass(266, &UserOnlineTimeResponse::GetCurrentResponse);
}
