// Cutting and descrambling a received stream of 64-byte frames, as the receive thread does.
#include <benchmark/benchmark.h>

#include <vector>

#include "net/BaseRequest.h"
#include "net/CBuf.h"
#include "net/ConnManager.h"
#include "net/ConnProcessDelegate.h"

namespace {

constexpr int kFrameBytes = 64;
constexpr int kFramesPerChunk = 1024;
// An id with no response class, so that the drain only frees the frames.
constexpr int kFrameId = 990;

// Gives a response back as soon as it arrives, so nothing handed out by a drain is held into the
// next round.
class Discard : public ConnProcessDelegate
{
public:
    void onConnClose() override {}
    void responseProcess(BaseResponse* response, int) override { response->release(); }
};

class BodyRequest : public BaseRequest
{
public:
    BodyRequest() : BaseRequest(kFrameId) {}
    bool WriteBuffer(CBuf* buf) override
    {
        bool ok = WriteHead(buf);
        // The length already counts what WriteHead wrote, so the limit of 64 covers head and body
        // together. The body bytes step by 11 and keep the low eight bits: 0, 11, 22, and i = 24
        // would give 264, kept as 8.
        for (int i = 0; ok && buf->GetDataLen() < kFrameBytes; ++i) {
            ok = buf->WriteByte(static_cast<uint8_t>(i * 11));
        }
        return ok && FinishFrame(buf);
    }
};

struct Stream {
    std::vector<uint8_t> block;
    std::vector<uint8_t> bytes;
};

// kFramesPerChunk frames scrambled in a row with the key of a session key block.
Stream makeStream()
{
    Stream s;
    s.block.resize(ConnManager::kKeyBlockBytes);
    for (size_t i = 0; i < s.block.size(); ++i) {
        // A fixed pattern keeps every run on the same input: 3, 40, 77, and at i = 7 the sum 262
        // is stored as 6.
        s.block[i] = static_cast<uint8_t>(i * 37 + 3);
    }
    ScramblerKey key {};
    for (int i = 0; i < 8; ++i) {
        // The sender takes its key from the same block that the manager is given later. Both ends
        // must start from these eight bytes, or the frames would not come out readable.
        key[i] = s.block[ConnManager::kKeyBlockKeyOffset + i];
    }
    // The key lives outside this loop, so whatever Encrypt leaves in it carries over from one
    // frame to the next.
    for (int f = 0; f < kFramesPerChunk; ++f) {
        CBuf frame;
        BodyRequest request;
        request.WriteBuffer(&frame);
        frame.Encrypt(key);
        s.bytes.insert(s.bytes.end(), frame.GetBuffer(), frame.GetBuffer() + frame.GetDataLen());
    }
    return s;
}

void BM_CutFrames(benchmark::State& state)
{
    Stream s = makeStream();
    ConnManager manager;
    Discard discard;
    manager.setDataProcess(&discard);
    for (auto _ : state) {
        // Each round replays the stream from its first byte, so the receive key has to start over
        // from the block as well.
        manager.setSocketKey(s.block.data());
        int taken = manager.OnRecvData(s.bytes.data(), static_cast<unsigned int>(s.bytes.size()), nullptr);
        // A full cut takes 1024 * 64 = 65536 bytes.
        if (taken != static_cast<int>(s.bytes.size())) {
            state.SkipWithError("the stream was not cut whole");
            break;
        }
        // The drain is needed to empty the queue before the next round, but its cost is kept out
        // of this figure.
        state.PauseTiming();
        manager.processResponse(0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFramesPerChunk);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.bytes.size()));
}

// The same with the drawing thread's drain of the queued frames included.
void BM_CutAndDrainFrames(benchmark::State& state)
{
    Stream s = makeStream();
    ConnManager manager;
    Discard discard;
    manager.setDataProcess(&discard);
    for (auto _ : state) {
        manager.setSocketKey(s.block.data());
        manager.OnRecvData(s.bytes.data(), static_cast<unsigned int>(s.bytes.size()), nullptr);
        manager.processResponse(0);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFramesPerChunk);
}

} // namespace

BENCHMARK(BM_CutFrames);
BENCHMARK(BM_CutAndDrainFrames);
