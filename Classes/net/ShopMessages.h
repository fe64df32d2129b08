#pragma once

// The shop: its goods, buying, coins for diamonds, the exchange rate, using a prop and the prop bag.

#include <cstdint>
#include <string>
#include <vector>

#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/PlayerRecords.h"

class CBuf;

// One shop offer. A store payment hands the offer id, the goods name, the description and the price
// to the platform.
struct PackageShopItem
{
    int32_t offerId = 0;
    uint8_t priceKind = 0; // 1 real money, 2 diamonds, 3 coins
    uint8_t byte1 = 0;
    int32_t goods = 0; // -1 diamonds, -2 another money item, 0 coins, above 0 a prop id
    std::string picture;
    std::string goodsName;
    std::string text;
    std::string description;
    double price = 0.0;

    bool ReadBuffer(CBuf* buf, int id = 0);
};

// One purchase line, written in a buy request and read back in its answer.
struct PackageShopBuy
{
    int32_t offerId = 0;
    int32_t count = 0;

    bool WriteBuffer(CBuf* buf) const;
    bool ReadBuffer(CBuf* buf, int id = 0);
};

// 225: the goods of one shop tab.
class ShopGoodsRequest : public BaseRequest
{
public:
    static constexpr uint8_t kTabDiamonds = 0;
    static constexpr uint8_t kTabProps = 1;

    ShopGoodsRequest();
    bool WriteBuffer(CBuf* buf) override;

    uint8_t tab = kTabProps;
};

class ShopGoodsResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    uint8_t tab = 0; // 0 diamond offers, 1 prop offers; any other tab changes no list
    std::vector<PackageShopItem> items;
};

// 224: buy shop goods.
class ShopBuyRequest : public BaseRequest
{
public:
    ShopBuyRequest();
    bool WriteBuffer(CBuf* buf) override;

    std::vector<PackageShopBuy> lines;
};

class BuyItemResponse : public BaseResponse
{
public:
    static constexpr int32_t kBought = 1;

    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t result = 0; // 1 = bought; only then the lines follow
    std::vector<PackageShopBuy> lines;
};

// 231: buy coins with diamonds.
class PayMoneyRequest : public BaseRequest
{
public:
    PayMoneyRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t coins = 0; // wanted
};

class PayMoneyResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t result = 0;
};

// 232: the exchange rate of diamonds.
class ExchangeRateRequest : public BaseRequest
{
public:
    ExchangeRateRequest();
    bool WriteBuffer(CBuf* buf) override;
};

class ExchangeRateResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t coinsPerDiamond = 0;
    int32_t minutesPerDiamond = 0; // building or research time
};

// 226: use a prop at the table.
class PropUseRequest : public BaseRequest
{
public:
    PropUseRequest();
    bool WriteBuffer(CBuf* buf) override;

    int32_t propId = 0;
};

class PropUseResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t value = 0;
    bool flag = false;
    std::string text; // not used
};

// 229: the prop bag.
class UserItemBagResponse : public BaseResponse
{
public:
    static BaseResponse* GetCurrentResponse();
    bool ReadBuffer(CBuf* buf, int id) override;

    int32_t value = 0;
    std::vector<PackageUserPropItem> props; // not used
};

