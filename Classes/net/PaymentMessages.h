#pragma once

// Store payments: the purchase receipt, order confirmation, the order notice and the store key.
// Receipts and store keys are secrets: nothing here logs or prints them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"

class CBuf;

// 144: hand the store's purchase receipt to the server, cut into pieces.
class UserBuyOrderRequest : public BaseRequest
{
public:
    // The most bytes one piece of the receipt carries.
    static constexpr size_t kMaxPieceBytes = 200;

    UserBuyOrderRequest();
    bool WriteBuffer(CBuf* buf) override;

    // Cuts the receipt into the pieces this request sends.
    void setReceipt(const std::string& receipt);
    // Pieces of at most kMaxPieceBytes, in order, that join to the whole text. A piece never ends
    // inside a UTF-8 sequence, unless the text has a run of more than kMaxPieceBytes continuation
    // bytes, which is then cut at the limit.
    static std::vector<std::string> cutReceipt(const std::string& receipt);

    std::vector<std::string> pieces;
};

class UserBuyOrderResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t result = 0; // 0 = accepted
};

// 154: confirm a store order.
class UserBuyOrderAndroidRequest : public BaseRequest
{
public:
    UserBuyOrderAndroidRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::string orderId;
};

class UserBuyOrderAndroidResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t result = 0;
    std::string orderId;
};

// 155: an order notice pushed by the server.
class UserBuyOrderNotifyResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t value = 0;
    std::string text;
    std::string message; // shown as a notice
};

// 156: the key of a pay platform.
class UserBuyAndroidKeyRequest : public BaseRequest
{
public:
    UserBuyAndroidKeyRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::string payPlatform;
};

class UserBuyAndroidKeyResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    std::string keyText; // secret: handed to the platform layer only
};

