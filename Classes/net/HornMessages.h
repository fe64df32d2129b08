#pragma once

// The horn: a broadcast line that every player sees.

#include <cstdint>
#include <string>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"

class CBuf;

// 133: broadcast a line.
class UserTrumpetRequest : public BaseRequest
{
public:
    UserTrumpetRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::string message;
};

class UserTrumpetResponse : public BaseResponse
{
public:
    static constexpr uint8_t kBroadcast = 0;

    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t result = 0; // 0 = broadcast; 1 to 3 a refusal
    int32_t priority = 0;
    int32_t senderId = 0;
    std::string senderName;
    std::string content;
};

