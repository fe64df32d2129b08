// Reading an interface-text dictionary (500 keys, some entities and UTF-8) with whole text runs
// and with the splitting test switch.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/XmlSaxDelegate.h"
#include "engine/XmlSaxReader.h"

namespace {
// Does next to nothing per callback, so the measured time is mostly the reader's. The byte sum
// also gives the loop a result to keep.
class Counter : public engine::XmlSaxDelegate
{
public:
    void startElement(void*, const char*, const char**) override { ++elements; }
    void endElement(void*, const char*) override {}
    void textHandler(void*, const char*, int length) override { bytes += length; }
    long elements = 0;
    long bytes = 0;
};

std::string dictionary()
{
    // The text opens with the UTF-8 byte order mark, which the reader has to get past before the
    // declaration.
    std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tavrill>\n";
    for (int i = 0; i < 500; ++i) {
        xml += "  <key" + std::to_string(i) + ">连接失败 &amp; please retry &lt;" + std::to_string(i)
            + "&gt; 服务器维护中</key" + std::to_string(i) + ">\n";
    }
    return xml + "</tavrill>\n";
}

// Common body of both benchmarks. The document is built before timing starts, while each pass
// makes its own counter and reader.
void parse(benchmark::State& state, engine::XmlSaxReader::TextSplitting splitting)
{
    const std::string xml = dictionary();
    engine::XmlSaxReader::setTextSplitting(splitting);
    for (auto _ : state) {
        Counter counter;
        engine::XmlSaxReader reader(&counter);
        benchmark::DoNotOptimize(reader.parse(xml.data(), xml.size()));
        benchmark::DoNotOptimize(counter.bytes);
    }
    // The switch is static and outlives the reader, so without this reset it would carry over into
    // the next benchmark.
    engine::XmlSaxReader::setTextSplitting({});
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

void BM_Dictionary500WholeRuns(benchmark::State& state) { parse(state, {}); }
void BM_Dictionary500SplitRuns(benchmark::State& state) { parse(state, { true, 8 }); }
} // namespace

BENCHMARK(BM_Dictionary500WholeRuns);
BENCHMARK(BM_Dictionary500SplitRuns);
