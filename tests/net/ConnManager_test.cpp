#include <gtest/gtest.h>

#include <vector>

#include "net/BaseRequest.h"
#include "net/ConnManager.h"
#include "NetProbe.h"

using namespace netprobe;
using Bytes = TestGameServer::Bytes;

namespace {

BaseResponse* makeOther()
{
    return new BaseResponse();
}

// A stream of scrambled probe frames, as the server would send them under `key`.
Bytes probeStream(TestGameServer::Key key, std::initializer_list<int> values)
{
    Bytes stream;
    for (int v : values) {
        Bytes frame = TestGameServer::encodeFrame(kProbeId, probeBody(v, "p"));
        TestGameServer::scramble(frame.data(), frame.size(), key);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

std::vector<uint8_t> keyBlock(uint8_t seed)
{
    std::vector<uint8_t> block(ConnManager::kKeyBlockBytes);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(seed * 31 + i * 17);
    }
    return block;
}

TestGameServer::Key keyOf(const std::vector<uint8_t>& block)
{
    TestGameServer::Key key {};
    for (int i = 0; i < 8; ++i) {
        key[i] = block[ConnManager::kKeyBlockKeyOffset + i];
    }
    return key;
}

} // namespace

TEST(ResponseTable, FirstRegistrationOfAnIdStays)
{
    ConnManager::RegistClass(950, &ProbeResponse::GetCurrentResponse);
    ConnManager::RegistClass(950, &makeOther);
    ConnManager::RegistClass(951, nullptr);

    BaseResponse* made = ConnManager::GetClassByType(950);
    ConnManager::UnregistClass(950);
    ASSERT_NE(nullptr, made);
    EXPECT_NE(nullptr, dynamic_cast<ProbeResponse*>(made));
    made->release();
    EXPECT_EQ(nullptr, ConnManager::GetClassByType(950));
    EXPECT_EQ(nullptr, ConnManager::GetClassByType(951));
    EXPECT_EQ(nullptr, ConnManager::GetClassByType(kUnknownId));
}

// Only bytes 7..14 of a session key block become the keys: a frame scrambled with them is cut and
// dispatched whatever bytes 0..6 hold, and changing any one of bytes 7..14 loses the frames.
TEST(SessionKey, BlockBytesSevenToFourteenAreTheKey)
{
    ProbeRegistration probe;
    const std::vector<uint8_t> block = keyBlock(3);
    const Bytes stream = probeStream(keyOf(block), { 1, 2 });

    struct Case {
        int changedByte;
        bool decodes;
    };
    std::vector<Case> cases;
    for (int i = 0; i < ConnManager::kKeyBlockBytes; ++i) {
        cases.push_back({ i, i < ConnManager::kKeyBlockKeyOffset });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changedByte);
        std::vector<uint8_t> variant = block;
        variant[c.changedByte] ^= 0x5A;
        ConnManager manager;
        Recorder recorder;
        manager.setDataProcess(&recorder);
        manager.setSocketKey(variant.data());
        Bytes copy = stream;
        int taken = manager.OnRecvData(copy.data(), static_cast<unsigned int>(copy.size()), nullptr);
        manager.processResponse(0);
        const std::vector<std::string> sent = { "901:1:p", "901:2:p" };
        if (c.decodes) {
            EXPECT_EQ(static_cast<int>(stream.size()), taken);
            EXPECT_EQ(sent, recorder.events);
        } else {
            // Depending on the entry the stream breaks, waits for a length never reached, or decodes
            // to other values: never to the frames sent.
            EXPECT_NE(sent, recorder.events);
        }
    }
}

// The drain hands over the frames in order, then the loss once; without a receiver nothing is taken.
TEST(Drain, LossFollowsTheFramesBeforeItAndIsReportedOnce)
{
    ProbeRegistration probe;
    const std::vector<uint8_t> block = keyBlock(9);
    Bytes stream = probeStream(keyOf(block), { 1, 2, 3 });
    ConnManager manager;
    manager.setSocketKey(block.data());

    // The third frame arrives in two pieces: the cutter takes whole frames only.
    const unsigned int firstPart = static_cast<unsigned int>(stream.size() - 5);
    int taken = manager.OnRecvData(stream.data(), firstPart, nullptr);
    ASSERT_EQ(static_cast<int>(stream.size() / 3 * 2), taken);
    ASSERT_EQ(static_cast<int>(stream.size()) - taken,
              manager.OnRecvData(stream.data() + taken, static_cast<unsigned int>(stream.size()) - taken, nullptr));
    manager.OnClose(nullptr);

    manager.processResponse(0); // no receiver yet: everything waits
    Recorder recorder;
    manager.setDataProcess(&recorder);
    manager.processResponse(0);
    manager.processResponse(0);
    EXPECT_EQ((std::vector<std::string> { "901:1:p", "901:2:p", "901:3:p", "close" }), recorder.events);
}

TEST(Send, NothingIsSentBeforeAnyConnect)
{
    ConnManager manager;
    BaseRequest request(52);
    EXPECT_FALSE(manager.send(&request));
    EXPECT_EQ(ConnManager::kPendingResult, manager.getConnError());
    EXPECT_FALSE(manager.isConnected());
}
