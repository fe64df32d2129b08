// The client's start-up from the launch to the home page (view 1002) against the local game and HTTP
// servers over loopback: the logo screen with its two configuration downloads, the nine tables, the
// guest registration, the login, the answers after it and the preload. The reported CPU time is the
// drawing thread's (the benchmark thread's): the waits the start-up prescribes (the 1 s before the
// second download, the fades, the progress ticks) cost only the frames they take, since the loop sleeps
// between frames instead of spinning. peak_rss_mb is the process's peak resident memory.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "data/AppSettings.h"
#include "data/DataManager.h"
#include "data/EventManager.h"
#include "data/GameResManager.h"
#include "data/SynDatamanager.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/CurlWebTransport.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/NotificationCenter.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/WebClient.h"
#include "framework/Downloader.h"
#include "framework/GameApp.h"
#include "framework/PlatformManager.h"
#include "framework/ViewManager.h"
#include "net/ConnManager.h"
#include "support/LocalHttpServer.h"
#include "support/SampleGameServer.h"
#include "support/StartupSamples.h"

namespace fs = std::filesystem;

namespace {

std::string tempDir(const char* name)
{
    const fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string() + "/";
}

void endRun()
{
    ConnManager::GetInstance()->dropConnection();
    Downloader::GetInstance()->cancelDownloads();
    ViewManager::GetInstance()->reset();
    engine::Director::shared().endScenes();
    engine::AutoreleasePool::shared().drain();
    engine::TouchDispatcher::shared().reset();
    engine::ActionManager::shared().reset();
    engine::Scheduler::shared().reset();
    engine::NotificationCenter::shared().reset();
    GameResManager::destoryInstance();
    SynDatamanager::getInstance()->reset();
    PlatformManager::GetInstance()->reset();
    DataManager::destoryInstance();
    engine::AutoreleasePool::shared().drain();
}

void BM_StartupToHome(benchmark::State& state)
{
    engine::setLogEnabled(false);
    LocalHttpServer http;
    SampleGameServer game;
    if (!http.start() || !game.start()) {
        state.SkipWithError("the local servers could not start");
        return;
    }
    const std::string httpHost = "127.0.0.1:" + std::to_string(http.port());
    game.setPortraitHost(httpHost);
    StartupSamples::Config config;
    config.tableHost = httpHost;
    config.serverList = "Server01-127.0.0.1";
    http.setReply(StartupSamples::kConfigPath, { 200, StartupSamples::configXml(config), "text/xml" });
    StartupSamples::serveTables(http, DICE_SOURCE_DIR "/tests/support/sample_tables");

    const std::string package = tempDir("dice-bench-package");
    StartupSamples::Package packageSettings;
    packageSettings.configUrl = http.url(StartupSamples::kConfigPath);
    packageSettings.gamePort = game.port();
    if (!StartupSamples::makePackage(DICE_SOURCE_DIR "/Resources", package, packageSettings)) {
        state.SkipWithError("the package copy failed");
        return;
    }
    engine::FileAccess::shared().setPackageRoot(package);
    AppSettings::shared().loadFromFile(package + "settings.json");
    game.setInitialKey(AppSettings::shared().scramblerInitialKey);
    engine::SoundSystem::setShared(std::make_unique<engine::RecordingSoundSystem>());
    engine::WebClient::shared().setTransport(std::make_unique<engine::CurlWebTransport>());

    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string writable = tempDir(("dice-bench-device-" + std::to_string(run++)).c_str());
        engine::FileAccess::shared().setWritableFolder(writable);
        engine::UserDefaults::setShared(std::make_unique<engine::MemoryUserDefaults>());
        engine::Director& director = engine::Director::shared();
        director.reset();
        const int pump = director.addBetweenStepsPump([] { engine::WebClient::shared().deliverCompletions(); });
        state.ResumeTiming();

        bool home = GameApp::onSurfaceCreated(960, 640);
        for (int frame = 0; home && frame < 35 * 60; ++frame) {
            director.step();
            director.runBetweenSteps();
            if (ViewManager::GetInstance()->getCurrentViewType() == 1002 && !director.isInTransition()) {
                break;
            }
            // Sleep, not spin, while the servers and the transfers work.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        home = home && ViewManager::GetInstance()->getCurrentViewType() == 1002;

        state.PauseTiming();
        if (!home) {
            state.SkipWithError("the home page was not reached");
        }
        director.removeBetweenStepsPump(pump);
        endRun();
        GameApp::resetInstance();
        fs::remove_all(writable);
        state.ResumeTiming();
        if (!home) {
            break;
        }
    }
    engine::WebClient::shared().shutdown();
    game.stop();
    http.stop();
    fs::remove_all(package);

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_StartupToHome)->Unit(benchmark::kMillisecond)->Iterations(10);
