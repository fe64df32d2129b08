#pragma once

// Private letters: the unread notice, fetching the unread threads, a letter arriving, opening,
// sending, closing and deleting a thread.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/LetterRecords.h"

// 120: unread letters waiting.
class UserHasNoReadLetterResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t unreadCount = 0;
};

// 121: fetch unread letters.
class UserNoReadLetterRequest : public BaseRequest
{
public:
    UserNoReadLetterRequest();
};

class UserNoReadLetterResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageNoReadLetter> letters;
    int32_t unused = 0;
    std::vector<PackageLetterAddFriend> friendRequests;
};

// 122: a letter arrives.
class UserReviceLetterResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t senderId = 0;
    uint8_t vipFlag = 0;
    std::string senderName;
    std::string portrait;
    std::string time;
    std::string content;
    int32_t letterType = 0;
    int32_t receiverId = 0;
    std::string receiverName;
};

// 117: open a thread.
class UserReadLetterRequest : public BaseRequest
{
public:
    UserReadLetterRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t partnerId = 0;
};

class UserReadLetterResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::vector<PackageReadLetter> letters;
};

// 118: send a letter.
class UserSendLetterRequest : public BaseRequest
{
public:
    UserSendLetterRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t partnerId = 0;
    std::string partnerNickname;
    std::string content;
};

class UserSendLetterResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t result = 0;
};

// 119: the thread was closed; no answer.
class UserLeftLetterUIRequest : public BaseRequest
{
public:
    UserLeftLetterUIRequest();
};

// 65: delete a thread; no answer.
class UserDelLetterRequest : public BaseRequest
{
public:
    UserDelLetterRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t partnerId = 0;
};
