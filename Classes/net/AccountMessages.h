#pragma once

// Registration, login and account messages. The requests that open a session carry the session key
// block; none of these classes ever writes an account, password, login text or key block to the log.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"

using SessionKeyBlock = std::array<uint8_t, 15>;

// 4: guest registration.
class UserTempRequest : public BaseRequest
{
public:
    UserTempRequest();
    bool WriteBuffer(CBuf* buf) override;

    // Joins the device channel pieces with "|"; a "|" inside a piece becomes a space so that the
    // server always sees the same number of pieces.
    static std::string joinChannelParam(const std::vector<std::string>& pieces);

    std::string registrationCode; // three decimal digits, the same in every guest registration
    std::string channelParam;
    SessionKeyBlock keyBlock {};
};

class UserTempResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::string account;
    std::string password;
    std::string nickname;
    uint8_t unusedByte = 0;
};

// 1: account login.
class LoginRequest : public BaseRequest
{
public:
    LoginRequest();
    bool WriteBuffer(CBuf* buf) override;

    // The login text "%s,%s,%d,%d,%s,%s" of account, password, 1, 1, device token and device name.
    // A "," inside the token or the device name (texts from the platform) becomes a space.
    static std::string makeLoginText(const std::string& account, const std::string& password,
                                     const std::string& deviceToken, const std::string& deviceName);

    SessionKeyBlock keyBlock {};
    std::string loginText;
};

class UserLoginResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t result = 0; // 1 = logged in; any other value ends the body
    int32_t userId = 0;
    std::string nickname;
    std::string profileText;
    uint8_t sex = 0;
    int32_t loginFigure1 = 0;
    int32_t loginFigure2 = 0;
    uint8_t loginFlag1 = 0;
    uint8_t loginFlag2 = 0;
    uint8_t registered = 0; // non-zero = a registered account, zero = a guest
};

// 257: store login.
class UserAndroidSdkLoginRequest : public BaseRequest
{
public:
    UserAndroidSdkLoginRequest();
    bool WriteBuffer(CBuf* buf) override;

    SessionKeyBlock keyBlock {};
    std::string storeLoginText;
};

class UserAndroidSdkLoginResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t result = 0; // 1 = ok
    std::string storeToken;
    std::string account;
    std::string password;
};

// 13: log in to an existing account.
class AccountCheckRequest : public BaseRequest
{
public:
    AccountCheckRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::string account; // e-mail
    std::string password;
};

class AccountCheckResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool result = false;
};

// 273: register an account.
class UserRegMemberRequest : public BaseRequest
{
public:
    UserRegMemberRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::string email;
    std::string password;
    std::string nickname;
    uint8_t sex = 0;
};

class UserRegMemberResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool failed = false;
    std::string message; // only when failed
    std::string account; // the next three only when not failed
    std::string password;
    int32_t userId = 0;
};

// 0: change password.
class UserUpdateRequest : public BaseRequest
{
public:
    UserUpdateRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::string account;
    std::string newPassword;
};

class UserUpdateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::string account;
    std::string password;
    std::string nickname;
    uint8_t sex = 0;
    std::string portrait;
    std::vector<std::string> pictures;
};
