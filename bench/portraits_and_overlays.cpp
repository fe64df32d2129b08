// Portraits and overlays on their busiest paths: the URLs and cache files of a list screen's 50
// portraits (three sizes, the cache file and both fallbacks each), the cache size check over a cache of
// 2,000 pictures, and the horn ticker taking 50 lines one after another.
#include "data/DataManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "framework/PicCacheManager.h"
#include "widgets/LitterMarqueeLayer.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <vector>

namespace {

// Callback for nftw. remove takes files as well as empty folders; a failure returns non-zero,
// which stops the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

// A writable folder of its own for the whole program, removed at the end.
class ScratchFolder
{
public:
    // If no folder can be made, m_path stays empty and the writable folder is left as it was.
    ScratchFolder()
    {
        char pattern[] = "/tmp/dicebench.XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            m_path = std::string(pattern) + "/";
            engine::FileAccess::shared().setWritableFolder(m_path);
        }
    }
    ~ScratchFolder()
    {
        // An empty path means nothing was created. FTW_DEPTH visits the contents before their
        // folder, which remove needs, and FTW_PHYS keeps the walk from following symbolic links
        // out of the folder.
        if (!m_path.empty()) {
            ::nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
        }
    }

private:
    // Ends in a slash, or is empty when the folder could not be made.
    std::string m_path;
};

// The static is built on the first call and destroyed at program exit, so the benchmarks that call
// this share one folder.
ScratchFolder& scratch()
{
    static ScratchFolder folder;
    return folder;
}

void BM_PortraitNamesOfAListScreen(benchmark::State& state)
{
    // Called for its side effect: the writable folder is set before the cache manager is used.
    scratch();
    engine::setLogEnabled(false);
    PicCacheManager* cache = PicCacheManager::getInstance();
    std::vector<std::string> names;
    for (int i = 0; i < 50; ++i) {
        names.push_back("img.host.net/" + std::to_string(1000 + i) + "/pic_" + std::to_string(i) + ".jpeg");
    }
    for (auto _ : state) {
        // Summing the lengths gives every returned string a use, so the calls cannot be dropped as
        // dead code.
        size_t total = 0;
        for (const std::string& name : names) {
            // The small picture's URL, not the bare name, is what the three path lookups below
            // take.
            const std::string small = cache->getServerSmallPicUrl(name);
            total += cache->getServerNormalPicUrl(name).size() + cache->getServerBigPicUrl(name).size();
            total += cache->getPicPathByUrl(small).size();
            total += cache->getSmallPathByUrl(small).size() + cache->getMiddlePathByUrl(small).size();
        }
        benchmark::DoNotOptimize(total);
    }
    // An item is one portrait with all its lookups, not a single call.
    state.SetItemsProcessed(state.iterations() * 50);
}

void BM_CacheCheckOf2000Pictures(benchmark::State& state)
{
    scratch();
    engine::setLogEnabled(false);
    PicCacheManager* cache = PicCacheManager::getInstance();
    const std::string dir = cache->getCacheDir();
    // 2,000 files of 3,000 bytes put 6,000,000 bytes into the folder. The file names are appended
    // directly to dir, so it has to end in a separator.
    const std::string bytes(3000, 'p');
    for (int i = 0; i < 2000; ++i) {
        FILE* file
            = std::fopen((dir + std::to_string(i) + "_pic_" + std::to_string(i) + "_s.jpeg").c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache->checkCacheSpace(dir, 0));
    }
    // The library may run this function several times to settle the iteration count, so the folder
    // is cleared after each run.
    PicCacheManager::clearCacheDir(dir);
}

void BM_TickerTakesFiftyLines(benchmark::State& state)
{
    engine::setLogEnabled(false);
    LitterMarqueeLayer* ticker = LitterMarqueeLayer::create();
    // Holds the ticker through the drain at the end of each pass; the release after the loop
    // balances it.
    ticker->retain();
    // A reference to the shared session list, so lines pushed here are the ones the ticker works
    // on.
    std::vector<MsgInfo>& horns = DataManager::GetInstance()->hornList;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            MsgInfo line;
            line.setPriority(i);
            line.setSendUserName("player" + std::to_string(i));
            line.setContent("a horn line of ordinary length, number " + std::to_string(i));
            horns.push_back(line);
        }
        ticker->showMessage();
        // Ends only because deleteFirstMsg shortens this same list. It leaves the list empty, so
        // each pass starts with exactly 50 lines.
        while (!horns.empty()) {
            ticker->deleteFirstMsg();
        }
        // Frees the pass's autoreleased objects so they do not pile up over the run. This is part
        // of the measured time.
        engine::AutoreleasePool::shared().drain();
    }
    ticker->release();
    engine::AutoreleasePool::shared().drain();
    state.SetItemsProcessed(state.iterations() * 50);
}

} // namespace

BENCHMARK(BM_PortraitNamesOfAListScreen);
BENCHMARK(BM_CacheCheckOf2000Pictures);
BENCHMARK(BM_TickerTakesFiftyLines);
