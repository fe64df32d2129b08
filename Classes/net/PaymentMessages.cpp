/*
 * Builds the payment requests and parses the payment answers. A request writes its head, then its
 * own fields, then finishes the frame, and the && chain stops at the first step that fails.
 * Answers are created by the factories registered at the end, and their ReadBuffer reads the base
 * part before the body. A receipt must go through setReceipt before WriteBuffer, which sends
 * whatever pieces holds at that moment.
 */
#include "net/PaymentMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

namespace {

bool isContinuationByte(char c)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking the top two bits leaves 0x80 for
    // them and for no other byte.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

UserBuyOrderRequest::UserBuyOrderRequest() : BaseRequest(144) {}

void UserBuyOrderRequest::setReceipt(const std::string& receipt)
{
    // Replaces the earlier pieces, so a second call does not append to the first receipt.
    pieces = cutReceipt(receipt);
}

std::vector<std::string> UserBuyOrderRequest::cutReceipt(const std::string& receipt)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < receipt.size()) {
        // Comparing the remaining length avoids adding past the end. A 450-byte ASCII receipt
        // gives pieces of 200, 200 and 50 bytes; an empty one gives none.
        size_t end = receipt.size() - pos > kMaxPieceBytes ? pos + kMaxPieceBytes : receipt.size();
        if (end < receipt.size()) {
            // Step back to the lead byte of the sequence the limit falls into, so it starts the next
            // piece whole.
            size_t cut = end;
            // receipt[cut] is the first byte of the next piece. If a three-byte character starts
            // at 199, cut goes from 200 to 199 and this piece has 199 bytes.
            while (cut > pos && isContinuationByte(receipt[cut])) {
                --cut;
            }
            // When the step back reaches pos, end stays at the limit; a cut at pos would give an
            // empty piece and the loop would never advance.
            if (cut > pos) {
                end = cut;
            }
        }
        out.push_back(receipt.substr(pos, end - pos));
        pos = end;
    }
    return out;
}

bool UserBuyOrderRequest::WriteBuffer(CBuf* buf)
{
    // The int32_t constant goes ahead of the piece list; its explicit type sets the width of the
    // field.
    return WriteHead(buf) && writeField(buf, int32_t {1}) && writeList32(buf, pieces) && FinishFrame(buf);
}

BaseResponse* UserBuyOrderResponse::GetCurrentResponse() { return new (std::nothrow) UserBuyOrderResponse; }

bool UserBuyOrderResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, result);
}

UserBuyOrderAndroidRequest::UserBuyOrderAndroidRequest() : BaseRequest(154) {}

bool UserBuyOrderAndroidRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, orderId) && FinishFrame(buf);
}

BaseResponse* UserBuyOrderAndroidResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserBuyOrderAndroidResponse;
}

bool UserBuyOrderAndroidResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, result, orderId);
}

BaseResponse* UserBuyOrderNotifyResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserBuyOrderNotifyResponse;
}

bool UserBuyOrderNotifyResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, value, text, message);
}

UserBuyAndroidKeyRequest::UserBuyAndroidKeyRequest() : BaseRequest(156) {}

bool UserBuyAndroidKeyRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, payPlatform) && FinishFrame(buf);
}

BaseResponse* UserBuyAndroidKeyResponse::GetCurrentResponse()
{
    return new (std::nothrow) UserBuyAndroidKeyResponse;
}

bool UserBuyAndroidKeyResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, keyText);
}

void RegisterPaymentResponses()
{
    // 144, 154 and 156 are also the ids of the requests above; 155 has no request here because the
    // server pushes it.
    ConnManager::RegistClass(144, &UserBuyOrderResponse::GetCurrentResponse);
    ConnManager::RegistClass(154, &UserBuyOrderAndroidResponse::GetCurrentResponse);
    ConnManager::RegistClass(155, &UserBuyOrderNotifyResponse::GetCurrentResponse);
    ConnManager::RegistClass(156, &UserBuyAndroidKeyResponse::GetCurrentResponse);
}
