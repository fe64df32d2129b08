// The user-defaults file: writing and reading the text of a store of 200 values, and one durable
// flush (temporary file, sync, rename), which every write of player data pays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/FileUserDefaults.h"

namespace {
// The three value kinds take turns by i % 3, giving 67 whole numbers, 67 booleans and 66 texts.
// The index is part of each key, so no two entries collide and the store really holds 200.
engine::UserDefaults::Values store()
{
    engine::UserDefaults::Values values;
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        if (i % 3 == 0) {
            values["noreaditemcount_7_" + n + "_1"] = engine::UserDefaults::Value::ofInt(i);
        } else if (i % 3 == 1) {
            values["userid" + n + "buildopen"] = engine::UserDefaults::Value::ofBool(true);
        } else {
            // The text holds separators, a line break and UTF-8 bytes, so the runs cover more than
            // plain ASCII.
            values[n + "lostorder"] = engine::UserDefaults::Value::ofString("channel=pay&玩家|channel=x\n" + n);
        }
    }
    return values;
}

void BM_Serialize200(benchmark::State& state)
{
    const auto values = store();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::FileUserDefaults::serialize(values));
    }
}

void BM_Parse200(benchmark::State& state)
{
    // Made once before the loop, so only the reading is timed.
    const std::string text = engine::FileUserDefaults::serialize(store());
    for (auto _ : state) {
        // A new map per pass lets parse start from an empty store.
        engine::UserDefaults::Values out;
        benchmark::DoNotOptimize(engine::FileUserDefaults::parse(text, out));
    }
}

void BM_Flush200(benchmark::State& state)
{
    char folder[] = "/tmp/dicebench.XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/user_defaults.txt";
    {
        // This scope destroys the store before its file and folder are removed below.
        engine::FileUserDefaults defaults(path);
        for (const auto& entry : store()) {
            defaults.setString(entry.first, "v");
        }
        int i = 0;
        for (auto _ : state) {
            // A new number each pass means the store has changed before every flush.
            defaults.setInt("guideIndex_5", ++i);
            benchmark::DoNotOptimize(defaults.flush());
        }
    }
    ::unlink(path.c_str());
    ::rmdir(folder);
}
} // namespace

BENCHMARK(BM_Serialize200);
BENCHMARK(BM_Parse200);
BENCHMARK(BM_Flush200);
