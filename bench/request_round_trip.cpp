// Round trips over loopback against the local game server: 100 request/answer pairs back to back, each
// request sent the moment the answer before it has been drained (the exchange-rate request, 232, which
// the server answers at once). The time of a pair runs from the send to the drain that hands its answer
// over. Counters: the median and the longest pair of all pairs measured, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "net/BaseResponse.h"
#include "net/ConnManager.h"
#include "net/ConnProcessDelegate.h"
#include "net/ShopMessages.h"
#include "support/SampleGameServer.h"

namespace {

using Clock = std::chrono::steady_clock;

class CountingDelegate final : public ConnProcessDelegate
{
public:
    void onConnClose() override { lost = true; }
    void responseProcess(BaseResponse* response, int) override
    {
        ++answers;
        response->release();
    }

    int answers = 0;
    bool lost = false;
};

void BM_RequestRoundTrip(benchmark::State& state)
{
    constexpr int kPairs = 100;
    const ConnManager::InitialKey key = { 3, 1, 4, 1, 5, 9, 2, 6 };
    ConnManager::setInitialKeySource([key] { return key; });
    SampleGameServer server;
    server.setInitialKey(key);
    if (!server.start()) {
        state.SkipWithError("the local game server did not start");
        return;
    }
    ConnManager manager;
    CountingDelegate delegate;
    manager.setDataProcess(&delegate);
    manager.ConnectServer("127.0.0.1", server.port());
    const auto connectDeadline = Clock::now() + std::chrono::seconds(5);
    while (manager.getConnError() == ConnManager::kPendingResult && Clock::now() < connectDeadline) {
    }
    if (manager.getConnError() != 0) {
        state.SkipWithError("no connection to the local game server");
        return;
    }

    std::vector<double> pairs;
    bool timedOut = false;
    for (auto _ : state) {
        for (int i = 0; i < kPairs && !timedOut; ++i) {
            const int before = delegate.answers;
            const auto start = Clock::now();
            ExchangeRateRequest request;
            manager.send(&request);
            const auto deadline = start + std::chrono::seconds(2);
            while (delegate.answers == before && !delegate.lost) {
                manager.processResponse(0);
                if (Clock::now() > deadline) {
                    timedOut = true;
                    break;
                }
            }
            pairs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        if (timedOut || delegate.lost) {
            state.SkipWithError("an answer did not arrive");
            break;
        }
    }
    manager.dropConnection();
    server.stop();
    if (pairs.empty()) {
        return;
    }
    std::sort(pairs.begin(), pairs.end());
    state.counters["median_pair_ms"] = pairs[pairs.size() / 2];
    state.counters["p99_pair_ms"] = pairs[pairs.size() * 99 / 100];
    state.counters["max_pair_ms"] = pairs.back();
    state.counters["pairs"] = static_cast<double>(pairs.size());
}

} // namespace

BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(50);
