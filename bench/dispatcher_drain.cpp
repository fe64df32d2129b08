// One drawn frame's drain of 1,000 received frames of mixed answers: each becomes a response, goes
// through the dispatcher into the session store (or the room message queue) and is announced.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "engine/Log.h"
#include "framework/ClientWiring.h"
#include "net/BaseRequest.h"
#include "net/CBuf.h"
#include "net/ConnManager.h"

namespace {

constexpr int kFramesPerDrain = 1000;

// Writes a frame with a fixed body, as the server would send it.
class RawFrame : public BaseRequest
{
public:
    RawFrame(int id, std::vector<uint8_t> body) : BaseRequest(id), m_body(std::move(body)) {}
    bool WriteBuffer(CBuf* buf) override
    {
        return WriteHead(buf) && (m_body.empty() || buf->WriteBuf(m_body.data(), static_cast<int>(m_body.size())))
            && FinishFrame(buf);
    }

private:
    std::vector<uint8_t> m_body;
};

struct Body
{
    std::vector<uint8_t> bytes;
    Body& i32(int32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>(v >> shift));
        }
        return *this;
    }
    Body& byte(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    Body& str(const std::string& s)
    {
        bytes.push_back(static_cast<uint8_t>(s.size() >> 8));
        bytes.push_back(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

// A table's worth of traffic with some lobby answers in between.
std::vector<RawFrame> mixedFrames()
{
    std::vector<RawFrame> kinds = {
        { 2, Body().i32(30).i32(5000).i32(77).byte(1).bytes },
        { 7, {} },
        { 133, Body().byte(0).i32(2).i32(70002).str("Bo").str("hello table").bytes },
        { 196, Body().i32(1).i32(604).byte(2).bytes },
        { 201, Body().i32(1).bytes },
        { 206, Body().i32(708).i32(250).i32(10250).bytes },
        { 208, Body().i32(100).i32(0).bytes },
        { 210, Body().i32(703).i32(-1).byte(4).byte(6).byte(1).bytes },
        { 212, Body().i32(706).i32(-1).str("gg").bytes },
        { 147, Body().i32(3).i32(4).i32(5).i32(6).i32(5).str("Harbour").str("Calm").i32(200).byte(1).i32(8).i32(9).bytes },
    };
    std::vector<RawFrame> frames;
    for (int i = 0; i < kFramesPerDrain; ++i) {
        frames.push_back(kinds[i % kinds.size()]);
    }
    return frames;
}

// The frames scrambled in a row with the initial key, as one stream.
std::vector<uint8_t> scrambledStream(std::vector<RawFrame>& frames)
{
    ScramblerKey key {};
    for (size_t i = 0; i < key.size(); ++i) {
        key[i] = AppSettings::shared().scramblerInitialKey[i];
    }
    std::vector<uint8_t> stream;
    for (RawFrame& f : frames) {
        CBuf frame;
        f.WriteBuffer(&frame);
        frame.Encrypt(key);
        stream.insert(stream.end(), frame.GetBuffer(), frame.GetBuffer() + frame.GetDataLen());
    }
    return stream;
}

void BM_DrainMixedFrames(benchmark::State& state)
{
    // Resetting the connection for each round logs a line; keep the figures readable.
    engine::setLogSink([](engine::LogLevel, const char*) {});
    ClientWiring::install();
    ConnManager* conn = ConnManager::GetInstance();
    EventManager* events = EventManager::GetInstance();
    conn->setDataProcess(events);
    std::vector<RawFrame> frames = mixedFrames();
    std::vector<uint8_t> stream = scrambledStream(frames);

    for (auto _ : state) {
        state.PauseTiming();
        DataManager::destoryInstance();
        DataManager::GetInstance()->self.userId = 70001;
        // No socket: the receive key starts over at the initial key, and the frames are queued as the
        // receive thread would queue them.
        conn->ConnectServer("127.0.0.1", 0);
        conn->OnRecvData(stream.data(), static_cast<unsigned int>(stream.size()), nullptr);
        state.ResumeTiming();

        events->update(0.0f);

        state.PauseTiming();
        benchmark::DoNotOptimize(DataManager::GetInstance()->roomMessageCount());
        state.ResumeTiming();
    }
    DataManager::destoryInstance();
    engine::setLogSink(nullptr);
    state.SetItemsProcessed(state.iterations() * kFramesPerDrain);
    state.counters["frames_per_drain"] = kFramesPerDrain;
}
BENCHMARK(BM_DrainMixedFrames)->Unit(benchmark::kMicrosecond);

} // namespace
