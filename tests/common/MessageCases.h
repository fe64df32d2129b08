#pragma once

// Table-driven checks of message bodies.
//
// A response case is a fixture body for one message id, built with the wire encoder. It is parsed
// through the connection manager's factory table, the named fields are checked, and then:
//  - nothing of the frame is left unread (a missing field in the reader shows here);
//  - every shorter cut of the frame is a frame error (an extra field, or a branch read that the
//    frame does not carry, shows here).
// A request case gives a request and the body it must produce; the whole frame, header included, is
// compared with one built by the encoder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/WireEncoder.h"
#include "data/EventManager.h"
#include "net/BaseRequest.h"
#include "net/BaseResponse.h"
#include "net/CBuf.h"
#include "net/ConnManager.h"

namespace msgtest {

using ResponsePtr = ::ResponsePtr;

inline void fillBuffer(CBuf& buf, const wire::Bytes& bytes, size_t length)
{
    buf.ClearData();
    if (length > 0) {
        ASSERT_TRUE(buf.WriteBuf(bytes.data(), static_cast<int>(length)));
    }
}

// Parses the first length bytes of frame as message id; the response, or null when the table has
// no factory for the id. ok tells whether ReadBuffer succeeded; left the bytes it did not read.
inline ResponsePtr parse(int id, const wire::Bytes& frame, size_t length, bool& ok, int& left)
{
    CBuf buf;
    fillBuffer(buf, frame, length);
    ResponsePtr response(ConnManager::GetInstance()->GetClassByType(id));
    ok = false;
    left = -1;
    if (response) {
        ok = response->ReadBuffer(&buf, id);
        left = buf.GetLeftDataLen();
    }
    return response;
}

// Parses a body as the answer with this id and hands it to the real dispatcher, as the connection
// does with a frame it has read; no factory for the id, or a body that does not parse, fails the test.
inline void deliver(int id, const wire::WireEncoder& body)
{
    const wire::Bytes frame = wire::frame(id, body);
    bool ok = false;
    int left = -1;
    ResponsePtr response = parse(id, frame, frame.size(), ok, left);
    ASSERT_TRUE(response) << "no factory for " << id;
    ASSERT_TRUE(ok) << "fixture body of " << id << " does not parse";
    EventManager::GetInstance()->responseProcess(response.release(), id);
}

struct ResponseCase
{
    std::string name;
    int id;
    wire::WireEncoder body;
    // Checks the parsed response's class and named fields.
    std::function<void(BaseResponse*)> check;
};

inline void PrintTo(const ResponseCase& c, std::ostream* os) { *os << c.name; }

// Casts to the expected class, failing the test (and returning null) when the factory made another.
template <typename T>
T* as(BaseResponse* response)
{
    T* typed = dynamic_cast<T*>(response);
    EXPECT_NE(typed, nullptr) << "the factory made another class";
    return typed;
}

inline void runResponseCase(const ResponseCase& c)
{
    const wire::Bytes frame = wire::frame(c.id, c.body);
    bool ok = false;
    int left = -1;
    ResponsePtr response = parse(c.id, frame, frame.size(), ok, left);
    ASSERT_TRUE(response) << "no factory registered for id " << c.id;
    ASSERT_TRUE(ok) << "the whole fixture did not parse";
    EXPECT_EQ(left, 0) << "bytes left unread";
    EXPECT_EQ(response->GetPackageTypeID(), c.id);
    c.check(response.get());

    for (size_t cut = wire::kHeaderSize; cut < frame.size(); ++cut) {
        bool cutOk = true;
        int cutLeft = -1;
        ResponsePtr partial = parse(c.id, frame, cut, cutOk, cutLeft);
        ASSERT_TRUE(partial);
        EXPECT_FALSE(cutOk) << "a frame cut to " << cut << " of " << frame.size() << " bytes parsed";
    }
}

// A whole frame whose body the reader must refuse (a count the frame cannot back, a branch that ends
// early): the factory makes a response and its read fails.
inline void expectFrameError(int id, const wire::WireEncoder& body)
{
    const wire::Bytes frame = wire::frame(id, body);
    bool ok = true;
    int left = 0;
    ResponsePtr response = parse(id, frame, frame.size(), ok, left);
    ASSERT_TRUE(response) << "no factory registered for id " << id;
    EXPECT_FALSE(ok) << "id " << id;
}

struct RequestCase
{
    std::string name;
    int id;
    std::function<std::unique_ptr<BaseRequest>()> make;
    wire::WireEncoder body;
};

inline void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

inline wire::Bytes written(BaseRequest& request)
{
    CBuf buf;
    EXPECT_TRUE(request.WriteBuffer(&buf));
    const uint8_t* p = buf.GetBuffer();
    return p == nullptr ? wire::Bytes() : wire::Bytes(p, p + buf.GetDataLen());
}

inline void runRequestCase(const RequestCase& c)
{
    std::unique_ptr<BaseRequest> request = c.make();
    EXPECT_EQ(request->GetPackageTypeID(), c.id);
    EXPECT_EQ(written(*request), wire::frame(c.id, c.body));
}

// Names the parameterised cases after the case's own name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

} // namespace msgtest

// One parameterised suite per message group over its response cases, and one over its request cases:
//     MESSAGE_RESPONSE_SUITE(ShopResponses, responseCases());
//     MESSAGE_REQUEST_SUITE(ShopRequests, requestCases());
// give the tests Catalogue/ShopResponses.ReadsEveryFieldAndRejectsEveryCut/<case> and
// Catalogue/ShopRequests.WritesIdAndBody/<case>.
#define MESSAGE_CASE_SUITE(Suite, Case, Test, run, cases)                                                 \
    class Suite : public ::testing::TestWithParam<::msgtest::Case>                                        \
    {                                                                                                     \
    };                                                                                                    \
    TEST_P(Suite, Test) { ::msgtest::run(GetParam()); }                                                   \
    INSTANTIATE_TEST_SUITE_P(Catalogue, Suite, ::testing::ValuesIn(cases), ::msgtest::caseName<::msgtest::Case>)

#define MESSAGE_RESPONSE_SUITE(Suite, cases)                                                              \
    MESSAGE_CASE_SUITE(Suite, ResponseCase, ReadsEveryFieldAndRejectsEveryCut, runResponseCase, cases)
#define MESSAGE_REQUEST_SUITE(Suite, cases) MESSAGE_CASE_SUITE(Suite, RequestCase, WritesIdAndBody, runRequestCase, cases)
