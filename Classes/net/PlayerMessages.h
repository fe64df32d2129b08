#pragma once

// The player's own data pushed by the server after login and whenever it changes, profile changes,
// portrait reports, feedback, the ping and the online-time message.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/PlayerRecords.h"

// 2: money.
class UpdatePrivateInfoResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t diamonds = 0;
    int32_t coins = 0;
    int32_t charm = 0;
    uint8_t unusedByte = 0;
};

// 3: base data.
class UpdateBaseInfoResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t extraFigure1 = 0;
    int32_t extraFigure2 = 0;
    int32_t level = 0;
    std::string levelTitle;
    int32_t loginFigure1 = 0;
    int32_t loginFigure2 = 0;
    int32_t drunkenness = 0;
    int32_t unused = 0;
    int32_t baseFigure3 = 0;
    std::string portrait;
    int32_t pictureCount = 0; // the count as sent, kept with the list
    std::vector<std::string> pictures;
    std::vector<PackageUserPropItem> props;
    std::vector<PackageUserCardItem> cards;
    int32_t stageLevel = 0;
    uint8_t vipLevel = 0;
    std::string vipText; // only sent when the VIP level is not 0
};

// 9: login award.
class LoginAwardResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t userId = 0;
    int32_t unused = 0;
};

// 82: master detail; only counted by the loading screen.
class UserMasterDetailResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unused = 0;
};

// 266: online time; nothing of it is stored.
class UserOnlineTimeResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool flag1 = false;
    bool flag2 = false;
    int32_t skipped = 0;
    int32_t value = 0;
    int32_t figure1 = 0;
    int32_t figure2 = 0;
    std::string text;
};

// 7: the server's ping; the body is empty.
class PingResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;
};

// 256: change name, sex or portrait.
class UserUpdateInfoRequest : public BaseRequest
{
public:
    UserUpdateInfoRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::string nickname;
    uint8_t sex = 0;
    std::string portrait;
    std::vector<std::string> pictures; // each once; at most 255
};

class UserUpdateInfoResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool ok = false;
    std::string message; // only when not ok
};

// 21: report a portrait.
class UserReportRequest : public BaseRequest
{
public:
    UserReportRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t reporterId = 0;
    int32_t reportedId = 0;
    std::string reportedPortrait;
};

class UserReportResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool result = false;
};

// 96: feedback.
class UserFeedbackRequest : public BaseRequest
{
public:
    UserFeedbackRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::vector<std::string> texts;
};

class UserFeedbackResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    bool result = false;
};
