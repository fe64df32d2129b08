// Throughput of the frame scrambler in both directions, beside a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "net/CBuf.h"

namespace {

const ScramblerKey kKey = { 23, 181, 7, 94, 210, 61, 138, 245 };

std::vector<uint8_t> frameBytes(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        // Repeatable filler: 7, 138, then 269 stored as 13. As 131 is odd, all 256 byte values
        // occur before the pattern repeats.
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    }
    return bytes;
}

void BM_Encrypt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<uint8_t> bytes = frameBytes(static_cast<size_t>(n));
    ScramblerKey key = kKey;
    for (auto _ : state) {
        // The same buffer and key are used on every pass, so each pass works on what the last one
        // left; only the time matters, not the contents.
        CBuf::Encrypt(bytes.data(), n, key);
        benchmark::DoNotOptimize(bytes.data());
        // Makes the compiler treat the buffer as read, so the writes cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

void BM_Dncrypt(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<uint8_t> bytes = frameBytes(static_cast<size_t>(n));
    ScramblerKey key = kKey;
    for (auto _ : state) {
        // The input is the plain pattern rather than scrambled data, and the output is not
        // compared with anything.
        CBuf::Dncrypt(bytes.data(), n, key);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n);
}

void BM_Memcpy(benchmark::State& state)
{
    const size_t n = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> from = frameBytes(n);
    // Source and target are separate buffers, as memcpy does not allow overlap.
    std::vector<uint8_t> to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}

} // namespace

BENCHMARK(BM_Encrypt)->Arg(64)->Arg(4096);
BENCHMARK(BM_Dncrypt)->Arg(64)->Arg(4096);
BENCHMARK(BM_Memcpy)->Arg(64)->Arg(4096);
