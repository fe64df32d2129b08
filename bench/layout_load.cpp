// Loading a 200-widget layout file and finding 50 of its widgets by name. "Cold" parses the file every
// time (the first load of a screen); "Warm" reuses the parse, as every later load of the same file does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/AutoreleasePool.h"
#include "engine/ImageRegistry.h"
#include "engine/LayoutFile.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// 1 root panel, 19 panels with 10 widgets each (kinds in turn), one more label: 200 widgets.
std::string makeLayout()
{
    const char* kinds[] = { "Button", "ImageView", "Label", "LoadingBar", "LabelAtlas" };
    std::string s = "{\"version\": 1, \"root\": {\"kind\": \"Panel\", \"name\": \"Panel\", \"size\": [960, 640], "
                    "\"children\": [";
    // Counts on across the panels, which keeps the names and tags unique: panel 0 holds w0 to w9,
    // panel 1 starts at w10.
    int n = 0;
    for (int p = 0; p < 19; ++p) {
        // The comma goes before every element but the first, as JSON allows none after the last.
        s += p ? "," : "";
        s += "{\"kind\": \"Panel\", \"name\": \"panel" + std::to_string(p) + "\", \"position\": [" + std::to_string(p * 10)
            + ", 0], \"size\": [300, 200], \"children\": [";
        for (int w = 0; w < 10; ++w, ++n) {
            // Ten widgets over five kinds put two of each kind in every panel.
            const std::string kind = kinds[n % 5];
            s += w ? "," : "";
            // The z values run 0, 1, 2 and repeat, so several siblings share one.
            s += "{\"kind\": \"" + kind + "\", \"name\": \"w" + std::to_string(n) + "\", \"tag\": " + std::to_string(n)
                + ", \"position\": [" + std::to_string(w * 20) + ", 40], \"anchor\": [0.5, 0.5], \"z\": " + std::to_string(w % 3)
                + ", \"opacity\": 200, \"color\": [255, 200, 100]";
            if (kind == "Button") {
                s += ", \"normal\": \"ui/btn.png\", \"pressed\": \"ui/btn_on.png\", \"text\": \"OK\"";
            } else if (kind == "ImageView") {
                s += ", \"image\": \"ui/pic.png\", \"nineSlice\": true, \"size\": [80, 40]";
            } else if (kind == "Label") {
                s += ", \"text\": \"Label text " + std::to_string(n) + "\", \"fontSize\": 22";
            } else if (kind == "LoadingBar") {
                s += ", \"image\": \"ui/bar.png\", \"percent\": 40";
            } else {
                s += ", \"text\": \"12345\", \"charMap\": \"ui/num.png\", \"glyphWidth\": 18, \"glyphHeight\": 24";
            }
            s += "}";
        }
        s += "]}";
    }
    // The leading comma is right here because the panels always come before this label.
    s += ", {\"kind\": \"Label\", \"name\": \"last\", \"text\": \"end\"}]}}";
    return s;
}

struct LayoutFixture {
    std::string path;
    LayoutFixture()
    {
        setLogEnabled(false);
        // The process id keeps two runs at the same time from writing to one file.
        path = "/tmp/bench_layout_" + std::to_string(::getpid()) + ".json";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string text = makeLayout();
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        for (const char* picture : { "ui/btn.png", "ui/btn_on.png", "ui/pic.png", "ui/bar.png", "ui/num.png" }) {
            // Registers the pictures named in the layout with a made-up size; no image files are
            // written.
            ImageRegistry::shared().registerImage(picture, Size(64, 32));
        }
    }
    ~LayoutFixture() { std::remove(path.c_str()); }
};

void loadAndFind(benchmark::State& state, bool cold)
{
    // Built on the first call and shared by both benchmarks, so writing the file falls outside the
    // timed loop. Being static, it removes the file when the program exits.
    static LayoutFixture fixture;
    for (auto _ : state) {
        if (cold) {
            // Without this the file's earlier parse would be reused and the cold figure would
            // equal the warm one. The clearing itself is timed too.
            LayoutFile::clearCache();
        }
        Widget* root = LayoutReader::load(fixture.path);
        if (root == nullptr) {
            state.SkipWithError("layout did not load");
            break;
        }
        int found = 0;
        for (int i = 0; i < 50; ++i) {
            // A comparison counts as 0 or 1, so this tallies the hits. Stepping by four (w3, w7,
            // w11) spreads the lookups over panels and kinds.
            found += root->findByName("w" + std::to_string(i * 4 + 3)) != nullptr;
        }
        benchmark::DoNotOptimize(found);
        // Nothing here keeps the root, so draining lets the tree go; otherwise the trees would
        // pile up from round to round. Its teardown is part of the measured time.
        AutoreleasePool::shared().drain();
    }
}

void BM_LayoutLoadCold(benchmark::State& state) { loadAndFind(state, true); }
void BM_LayoutLoadWarm(benchmark::State& state) { loadAndFind(state, false); }

} // namespace

BENCHMARK(BM_LayoutLoadCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutLoadWarm)->Unit(benchmark::kMicrosecond);
