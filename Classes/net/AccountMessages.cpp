/*
 * Writes the account requests and reads their answers, field by field in wire order. Each request
 * gives its message number to BaseRequest and writes head, fields and frame end in one chain, so
 * the first step that fails stops the rest and returns false. Each response has a factory, which
 * RegisterAccountResponses ties to the number of the matching request. Two answers, login and
 * member registration, change their layout with their first field.
 */
#include "net/AccountMessages.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

namespace {

// Works on its own copy, so the caller's string stays as it was; the length does not change.
std::string replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

} // namespace

UserTempRequest::UserTempRequest() : BaseRequest(4) {}

bool UserTempRequest::WriteBuffer(CBuf* buf)
{
    // The order of the arguments is the order on the wire; swapping two of them changes the
    // message even where the types match.
    return WriteHead(buf) && writeFields(buf, registrationCode, channelParam, keyBlock) && FinishFrame(buf);
}

std::string UserTempRequest::joinChannelParam(const std::vector<std::string>& pieces)
{
    std::string joined;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            joined += '|';
        }
        // A bar inside a piece becomes a blank, so bars stand only between pieces: "a|b" and "c"
        // give "a b|c". An empty piece keeps its place, as in "x||y", and an empty list gives an
        // empty string.
        joined += replaced(pieces[i], '|', ' ');
    }
    return joined;
}

// Gives null instead of throwing when memory runs out, like the other factories here.
BaseResponse* UserTempResponse::GetCurrentResponse() { return new (std::nothrow) UserTempResponse; }

bool UserTempResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, account, password, nickname, unusedByte);
}

LoginRequest::LoginRequest() : BaseRequest(1) {}

bool LoginRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, keyBlock, loginText) && FinishFrame(buf);
}

std::string LoginRequest::makeLoginText(const std::string& account, const std::string& password,
                                        const std::string& deviceToken, const std::string& deviceName)
{
    // Commas separate the six parts of the login text; one inside the token or the device name
    // would add a part, so it becomes a blank.
    const std::string token = replaced(deviceToken, ',', ' ');
    const std::string device = replaced(deviceName, ',', ' ');
    const char* format = "%s,%s,%d,%d,%s,%s";
    // The call with a null buffer and size 0 only measures. For account "ab", password "cd", token
    // "t" and device "d" the text is "ab,cd,1,1,t,d" and the result 13, without the terminating
    // zero.
    const int needed = std::snprintf(nullptr, 0, format, account.c_str(), password.c_str(), 1, 1, token.c_str(),
                                     device.c_str());
    // snprintf reports an encoding error as a negative number, which must not reach the cast to
    // size_t below.
    if (needed <= 0) {
        return std::string();
    }
    // One byte more than measured, because snprintf also writes a terminating zero and would
    // otherwise cut the last character. The resize afterwards takes that byte off again, 14 back
    // to 13 in the example.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, account.c_str(), password.c_str(), 1, 1, token.c_str(),
                  device.c_str());
    text.resize(static_cast<size_t>(needed));
    return text;
}

BaseResponse* UserLoginResponse::GetCurrentResponse() { return new (std::nothrow) UserLoginResponse; }

bool UserLoginResponse::ReadBuffer(CBuf* buf, int id)
{
    if (!BaseResponse::ReadBuffer(buf, id) || !readField(buf, result)) {
        return false;
    }
    // The profile fields are read only after result 1. Any other result is still a successful read
    // that leaves them untouched, so a user of this answer must look at result before userId.
    if (result != 1) {
        return true;
    }
    return readFields(buf, userId, nickname, profileText, sex, loginFigure1, loginFigure2, loginFlag1, loginFlag2,
                      registered);
}

UserAndroidSdkLoginRequest::UserAndroidSdkLoginRequest() : BaseRequest(257) {}

bool UserAndroidSdkLoginRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, keyBlock, storeLoginText) && FinishFrame(buf);
}

BaseResponse* UserAndroidSdkLoginResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserAndroidSdkLoginResponse;
}

bool UserAndroidSdkLoginResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, result, storeToken, account, password);
}

AccountCheckRequest::AccountCheckRequest() : BaseRequest(13) {}

bool AccountCheckRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, account, password) && FinishFrame(buf);
}

BaseResponse* AccountCheckResponse::GetCurrentResponse() { return new (std::nothrow) AccountCheckResponse; }

bool AccountCheckResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, result);
}

UserRegMemberRequest::UserRegMemberRequest() : BaseRequest(273) {}

bool UserRegMemberRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, email, password, nickname, sex) && FinishFrame(buf);
}

BaseResponse* UserRegMemberResponse::GetCurrentResponse() { return new (std::nothrow) UserRegMemberResponse; }

bool UserRegMemberResponse::ReadBuffer(CBuf* buf, int id)
{
    if (!BaseResponse::ReadBuffer(buf, id) || !readField(buf, failed)) {
        return false;
    }
    // The flag picks one of two layouts: a message after a failure, otherwise the new account's
    // data. The members of the other layout are left untouched, and reading them from the wire
    // would take the wrong bytes.
    if (failed) {
        return readField(buf, message);
    }
    return readFields(buf, account, password, userId);
}

// Zero is an ordinary message number here, and its answer is registered under it below.
UserUpdateRequest::UserUpdateRequest() : BaseRequest(0) {}

bool UserUpdateRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeFields(buf, account, newPassword) && FinishFrame(buf);
}

BaseResponse* UserUpdateResponse::GetCurrentResponse() { return new (std::nothrow) UserUpdateResponse; }

bool UserUpdateResponse::ReadBuffer(CBuf* buf, int id)
{
    // The picture list follows the five plain fields and is read only when all of them were.
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, account, password, nickname, sex, portrait)
        && readList8(buf, pictures);
}

// Each number must equal the one in the matching request's constructor, and a new answer class
// needs its own entry here. The factories are passed as function pointers, so no response is made
// yet.
void RegisterAccountResponses()
{
    ConnManager::RegistClass(0, &UserUpdateResponse::GetCurrentResponse);
    ConnManager::RegistClass(1, &UserLoginResponse::GetCurrentResponse);
    ConnManager::RegistClass(4, &UserTempResponse::GetCurrentResponse);
    ConnManager::RegistClass(13, &AccountCheckResponse::GetCurrentResponse);
    ConnManager::RegistClass(257, &UserAndroidSdkLoginResponse::GetCurrentResponse);
    ConnManager::RegistClass(273, &UserRegMemberResponse::GetCurrentResponse);
}
