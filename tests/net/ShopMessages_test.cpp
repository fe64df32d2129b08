/*
 * Pins the byte layout of the shop messages in both directions. Response cases encode a body by
 * hand and inspect the fields of the parsed object; request cases build a request and list the
 * bytes it has to write. Both tables go to the suites from common/MessageCases.h, keyed by message
 * id. Because the bytes are spelled out here field by field, a changed order or width in a message
 * fails a case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/MessageCases.h"
#include "net/ShopMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

// Encodes one shop row in wire order: offer id, price kind, a second byte, goods, four strings and
// the price. The constants are repeated in the DiamondOffers check, so both places must change
// together.
WireEncoder shopItem(int32_t offerId, uint8_t priceKind, int32_t goods, double price)
{
    return WireEncoder()
        .i32(offerId).byte(priceKind).byte(9).i32(goods).str("shop/d1.png").str("60 diamonds").str("x")
        .str("a pile of diamonds").f64(price);
}

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"DiamondOffers", 225, WireEncoder().byte(0).records32({shopItem(31, 1, -1, 6.0), shopItem(32, 1, -2, 0.5)}),
         [](BaseResponse* r) {
             auto* m = as<ShopGoodsResponse>(r);
             // ASSERT_NE leaves the lambda on failure, so the field checks below never run on a
             // null pointer.
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->tab, 0);
             // Asserted rather than expected, because items[0] and items[1] are indexed below.
             ASSERT_EQ(m->items.size(), 2u);
             const PackageShopItem& item = m->items[0];
             EXPECT_EQ(item.offerId, 31);
             EXPECT_EQ(item.priceKind, 1);
             // The byte after the price kind is 9 and the price kind is 1, so swapping the two
             // cannot pass.
             EXPECT_EQ(item.byte1, 9);
             EXPECT_EQ(item.goods, -1);
             EXPECT_EQ(item.picture, "shop/d1.png");
             EXPECT_EQ(item.goodsName, "60 diamonds");
             EXPECT_EQ(item.text, "x");
             EXPECT_EQ(item.description, "a pile of diamonds");
             EXPECT_DOUBLE_EQ(item.price, 6.0);
             // Right values in the second row also show that the first was read to exactly its
             // end; one byte more or less would shift them.
             EXPECT_EQ(m->items[1].goods, -2);
             EXPECT_DOUBLE_EQ(m->items[1].price, 0.5);
         }},
        // A tab the client does not know is still read whole.
        {"UnknownTab", 225, WireEncoder().byte(2).records32({shopItem(40, 3, 5, 100.0)}),
         [](BaseResponse* r) {
             auto* m = as<ShopGoodsResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->tab, 2);
             ASSERT_EQ(m->items.size(), 1u);
             EXPECT_EQ(m->items[0].goods, 5);
         }},
        {"Bought", 224, WireEncoder().i32(1).records32({WireEncoder().i32(31).i32(1), WireEncoder().i32(8).i32(2)}),
         [](BaseResponse* r) {
             auto* m = as<BuyItemResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 1);
             ASSERT_EQ(m->lines.size(), 2u);
             // Each line is an offer id and a count. The body sends (31, 1) and (8, 2), so index 1
             // has to give 8 and 2.
             EXPECT_EQ(m->lines[1].offerId, 8);
             EXPECT_EQ(m->lines[1].count, 2);
         }},
        // Any result but 1 ends the body.
        {"NotBought", 224, WireEncoder().i32(0),
         [](BaseResponse* r) {
             auto* m = as<BuyItemResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 0);
             // The body holds nothing but the result, so a reader that went on to a line count
             // would run past its end.
             EXPECT_TRUE(m->lines.empty());
         }},
        {"NotBoughtOtherResult", 224, WireEncoder().i32(3),
         [](BaseResponse* r) { EXPECT_TRUE(as<BuyItemResponse>(r)->lines.empty()); }},
        {"CoinsForDiamonds", 231, WireEncoder().i32(-2), [](BaseResponse* r) { EXPECT_EQ(as<PayMoneyResponse>(r)->result, -2); }},
        {"ExchangeRate", 232, WireEncoder().i32(1000).i32(10),
         [](BaseResponse* r) {
             auto* m = as<ExchangeRateResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->coinsPerDiamond, 1000);
             EXPECT_EQ(m->minutesPerDiamond, 10);
         }},
        {"PropUsed", 226, WireEncoder().i32(4).boolean(true).str("unused"),
         [](BaseResponse* r) {
             auto* m = as<PropUseResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->value, 4);
             EXPECT_TRUE(m->flag);
             EXPECT_EQ(m->text, "unused");
         }},
        {"PropBag", 229, WireEncoder().i32(6).records32({WireEncoder().i32(3).i32(9)}),
         [](BaseResponse* r) {
             auto* m = as<UserItemBagResponse>(r);
             ASSERT_NE(m, nullptr);
             // This figure is separate from the list's own count: 6 is sent while the bag holds
             // one prop.
             EXPECT_EQ(m->value, 6);
             ASSERT_EQ(m->props.size(), 1u);
             EXPECT_EQ(m->props[0].propId, 3);
             EXPECT_EQ(m->props[0].count, 9);
         }},
    };
}

MESSAGE_RESPONSE_SUITE(ShopResponses, responseCases());

// Each case holds a factory for the request and the body it must encode to. A factory that sets no
// field pins what the request writes by default.
std::vector<msgtest::RequestCase> requestCases()
{
    return {
        {"PropGoods", 225, [] { return std::make_unique<ShopGoodsRequest>(); }, WireEncoder().byte(1)},
        {"DiamondGoods", 225,
         [] {
             auto r = std::make_unique<ShopGoodsRequest>();
             // kTabDiamonds has to encode as byte 0, while the untouched request in the case above
             // encodes as 1.
             r->tab = ShopGoodsRequest::kTabDiamonds;
             return r;
         },
         WireEncoder().byte(0)},
        // A fixed 0 byte, then the purchase lines.
        {"Buy", 224,
         [] {
             auto r = std::make_unique<ShopBuyRequest>();
             // Each pair is an offer id and a count. Behind the 0 byte go the number of lines, 2,
             // and then 31, 1, 8, 2.
             r->lines = {{31, 1}, {8, 2}};
             return r;
         },
         WireEncoder().byte(0).records32({WireEncoder().i32(31).i32(1), WireEncoder().i32(8).i32(2)})},
        {"CoinsForDiamonds", 231,
         [] {
             auto r = std::make_unique<PayMoneyRequest>();
             r->coins = 5000;
             return r;
         },
         WireEncoder().i32(5000)},
        {"ExchangeRate", 232, [] { return std::make_unique<ExchangeRateRequest>(); }, WireEncoder().i32(1)},
        // A fixed 1 byte, the prop, a fixed count of 1.
        {"UseProp", 226,
         [] {
             auto r = std::make_unique<PropUseRequest>();
             r->propId = 12;
             return r;
         },
         WireEncoder().byte(1).i32(12).i32(1)},
    };
}

MESSAGE_REQUEST_SUITE(ShopRequests, requestCases());

} // namespace
