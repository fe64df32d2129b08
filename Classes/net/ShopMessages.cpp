/*
 * Turns shop requests into frames and server answers into fields. A request passes its message id
 * to BaseRequest, and its WriteBuffer chains head, body and FinishFrame with &&, so a failed step
 * leaves the frame unfinished. An answer object is made by its GetCurrentResponse, registered
 * under the message id at the end, and its ReadBuffer lets the base class read first. Body fields
 * go in wire order, so reordering the arguments changes the format.
 */
#include "net/ShopMessages.h"

#include <new>

#include "net/ConnManager.h"
#include "net/ResponseGroups.h"
#include "net/WireFields.h"

using namespace wirefields;

bool PackageShopItem::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, offerId, priceKind, byte1, goods, picture, goodsName, text, description, price);
}

bool PackageShopBuy::WriteBuffer(CBuf* buf) const
{
    return writeFields(buf, offerId, count);
}

bool PackageShopBuy::ReadBuffer(CBuf* buf, int)
{
    return readFields(buf, offerId, count);
}

ShopGoodsRequest::ShopGoodsRequest() : BaseRequest(225) {}

bool ShopGoodsRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, tab) && FinishFrame(buf);
}

// Plain new would throw when memory runs out; the nothrow form returns null, so a caller has to
// expect it.
BaseResponse* ShopGoodsResponse::GetCurrentResponse() { return new (std::nothrow) ShopGoodsResponse; }

bool ShopGoodsResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, tab) && readList32(buf, items);
}

ShopBuyRequest::ShopBuyRequest() : BaseRequest(224) {}

bool ShopBuyRequest::WriteBuffer(CBuf* buf)
{
    // One zero byte precedes the lines. Its type is spelled out because a bare 0 would be passed
    // as an int.
    return WriteHead(buf) && writeField(buf, uint8_t {0}) && writeList32(buf, lines) && FinishFrame(buf);
}

BaseResponse* BuyItemResponse::GetCurrentResponse() { return new (std::nothrow) BuyItemResponse; }

bool BuyItemResponse::ReadBuffer(CBuf* buf, int id)
{
    if (!BaseResponse::ReadBuffer(buf, id) || !readField(buf, result)) {
        return false;
    }
    // Result 1 goes on to the purchase lines. Any other result, such as 0, ends the body here and
    // still counts as a successful read, with lines left untouched.
    return result != kBought || readList32(buf, lines);
}

PayMoneyRequest::PayMoneyRequest() : BaseRequest(231) {}

bool PayMoneyRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, coins) && FinishFrame(buf);
}

BaseResponse* PayMoneyResponse::GetCurrentResponse() { return new (std::nothrow) PayMoneyResponse; }

bool PayMoneyResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, result);
}

ExchangeRateRequest::ExchangeRateRequest() : BaseRequest(232) {}

bool ExchangeRateRequest::WriteBuffer(CBuf* buf)
{
    return WriteHead(buf) && writeField(buf, int32_t {1}) && FinishFrame(buf);
}

BaseResponse* ExchangeRateResponse::GetCurrentResponse() { return new (std::nothrow) ExchangeRateResponse; }

bool ExchangeRateResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, coinsPerDiamond, minutesPerDiamond);
}

PropUseRequest::PropUseRequest() : BaseRequest(226) {}

bool PropUseRequest::WriteBuffer(CBuf* buf)
{
    // With propId 7 the body is a byte 1, the number 7 and a 32-bit 1.
    return WriteHead(buf) && writeFields(buf, uint8_t {1}, propId, int32_t {1}) && FinishFrame(buf);
}

BaseResponse* PropUseResponse::GetCurrentResponse() { return new (std::nothrow) PropUseResponse; }

bool PropUseResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readFields(buf, value, flag, text);
}

BaseResponse* UserItemBagResponse::GetCurrentResponse() { return new (std::nothrow) UserItemBagResponse; }

bool UserItemBagResponse::ReadBuffer(CBuf* buf, int id)
{
    return BaseResponse::ReadBuffer(buf, id) && readField(buf, value) && readList32(buf, props);
}

// Links answer ids to factories. Where a request class exists, its answer uses the same id, so
// both must change together.
void RegisterShopResponses()
{
    ConnManager::RegistClass(224, &BuyItemResponse::GetCurrentResponse);
    ConnManager::RegistClass(225, &ShopGoodsResponse::GetCurrentResponse);
    ConnManager::RegistClass(226, &PropUseResponse::GetCurrentResponse);
    ConnManager::RegistClass(229, &UserItemBagResponse::GetCurrentResponse);
    ConnManager::RegistClass(231, &PayMoneyResponse::GetCurrentResponse);
    ConnManager::RegistClass(232, &ExchangeRateResponse::GetCurrentResponse);
}
