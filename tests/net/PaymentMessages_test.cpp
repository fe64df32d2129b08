/*
 * Checks the purchase messages and, in more depth, how a receipt is cut into pieces for sending.
 * The tables cover decoding and encoding as whole bodies. The ReceiptCut suite then calls the
 * static cutReceipt directly, comparing piece sizes and the joined text, because the limit counts
 * bytes while a UTF-8 character may take up to four.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/MessageCases.h"
#include "net/PaymentMessages.h"

using msgtest::as;
using wire::WireEncoder;

namespace {

std::vector<msgtest::ResponseCase> responseCases()
{
    return {
        {"ReceiptAccepted", 144, WireEncoder().i32(0), [](BaseResponse* r) { EXPECT_EQ(as<UserBuyOrderResponse>(r)->result, 0); }},
        {"OrderConfirmed", 154, WireEncoder().i32(1).str("ORD-2024-77"),
         [](BaseResponse* r) {
             auto* m = as<UserBuyOrderAndroidResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->result, 1);
             EXPECT_EQ(m->orderId, "ORD-2024-77");
         }},
        {"OrderNotice", 155, WireEncoder().i32(3).str("x").str("60 diamonds arrived"),
         [](BaseResponse* r) {
             // The texts "x" and "60 diamonds arrived" differ so that text and message cannot be
             // swapped unnoticed.
             auto* m = as<UserBuyOrderNotifyResponse>(r);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->value, 3);
             EXPECT_EQ(m->text, "x");
             EXPECT_EQ(m->message, "60 diamonds arrived");
         }},
        {"StoreKey", 156, WireEncoder().str("k3y-text"),
         [](BaseResponse* r) { EXPECT_EQ(as<UserBuyAndroidKeyResponse>(r)->keyText, "k3y-text"); }},
    };
}

MESSAGE_RESPONSE_SUITE(PaymentResponses, responseCases());

std::vector<msgtest::RequestCase> requestCases()
{
    return {
        // A fixed 1, then the receipt in pieces of at most 200 bytes.
        {"Receipt", 144,
         [] {
             // The receipt has 404 bytes and becomes pieces of 200, 200 and 4 behind a count of 3.
             // Different letters in each piece make a wrong order or a shifted cut visible.
             auto r = std::make_unique<UserBuyOrderRequest>();
             r->setReceipt(std::string(200, 'a') + std::string(200, 'b') + "tail");
             return r;
         },
         WireEncoder().i32(1).strings32({std::string(200, 'a'), std::string(200, 'b'), "tail"})},
        {"EmptyReceipt", 144,
         [] {
             // An empty receipt yields a count of 0, not a count of 1 with an empty text. The
             // Empty row of ReceiptCut expects the same from cutReceipt.
             auto r = std::make_unique<UserBuyOrderRequest>();
             r->setReceipt("");
             return r;
         },
         WireEncoder().i32(1).i32(0)},
        {"ConfirmOrder", 154,
         [] {
             auto r = std::make_unique<UserBuyOrderAndroidRequest>();
             r->orderId = "ORD-2024-77";
             return r;
         },
         WireEncoder().str("ORD-2024-77")},
        {"StoreKey", 156,
         [] {
             auto r = std::make_unique<UserBuyAndroidKeyRequest>();
             r->payPlatform = "alpha";
             return r;
         },
         WireEncoder().str("alpha")},
    };
}

MESSAGE_REQUEST_SUITE(PaymentRequests, requestCases());

// One receipt and the byte length of each piece it must be cut into, in order.
struct CutCase
{
    const char* name;
    std::string receipt;
    std::vector<size_t> pieceSizes;
};

// GoogleTest finds this overload through the namespace of CutCase and prints the short name in
// place of the object's raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

// Sequences of two, three and four bytes, each placed below so that it meets the 200-byte limit.
const std::string kTwoByte = "\xC3\xA9"; // U+00E9
const std::string kThreeByte = "\xE2\x82\xAC"; // U+20AC
const std::string kFourByte = "\xF0\x9F\x8E\xB2"; // U+1F3B2

class ReceiptCut : public ::testing::TestWithParam<CutCase>
{
};

// The pieces join back to the receipt, keep to 200 bytes, and never split a UTF-8 sequence.
TEST_P(ReceiptCut, KeepsSequencesWhole)
{
    const CutCase& c = GetParam();
    const std::vector<std::string> pieces = UserBuyOrderRequest::cutReceipt(c.receipt);
    // Sizes and joined text are both needed: the text alone would accept cuts in the wrong place,
    // and the sizes alone would accept lost or altered bytes.
    std::vector<size_t> sizes;
    std::string joined;
    for (const std::string& piece : pieces) {
        sizes.push_back(piece.size());
        joined += piece;
    }
    EXPECT_EQ(sizes, c.pieceSizes);
    EXPECT_EQ(joined, c.receipt);
}

// A cut moves back only as far as the start of the sequence it would split. With 197 plain bytes
// and a four-byte sequence, byte 200 falls inside the sequence, so the first piece ends at 197 and
// the second takes 4 + 1 = 5. With 198 plain bytes and a two-byte sequence, the sequence ends
// exactly at 200 and the piece stays full. The row names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ReceiptCut,
    ::testing::Values(CutCase {"Empty", "", {}},
                      CutCase {"ExactlyOnePiece", std::string(200, 'r'), {200}},
                      CutCase {"OneByteOver", std::string(201, 'r'), {200, 1}},
                      CutCase {"SeveralPieces", std::string(450, 'r'), {200, 200, 50}},
                      // A two-byte sequence at bytes 199 and 200 moves whole into the next piece.
                      CutCase {"TwoByteAcrossTheLimit", std::string(199, 'r') + kTwoByte + "s", {199, 3}},
                      CutCase {"TwoByteEndingAtTheLimit", std::string(198, 'r') + kTwoByte + "s", {200, 1}},
                      CutCase {"ThreeByteAcrossTheLimit", std::string(198, 'r') + kThreeByte, {198, 3}},
                      CutCase {"FourByteAcrossTheLimit", std::string(197, 'r') + kFourByte + "s", {197, 5}},
                      // Stray continuation bytes longer than a piece cannot be kept whole: cut at the limit.
                      CutCase {"RunOfContinuationBytes", std::string(450, '\x80'), {200, 200, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
