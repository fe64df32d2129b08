// The session store's busiest paths: the room message queue, the horn list, the task lists after a
// progress answer, the sealed password and the count-down texts.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/DataManager.h"
#include "engine/FileAccess.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/UserDefaults.h"
#include "framework/FuncHelper.h"
#include "net/GameMessages.h"
#include "net/HornMessages.h"
#include "net/TaskMessages.h"

namespace {

// A table's worth of room messages queued and then pumped one by one.
void BM_RoomQueuePushPop(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    DataManager::destoryInstance();
    DataManager* store = DataManager::GetInstance();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            store->pushRoomMessage(ResponsePtr(new GameOverResponse()));
        }
        while (ResponsePtr response = store->popRoomMessage()) {
            // released as it goes out of scope
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    DataManager::destoryInstance();
}
BENCHMARK(BM_RoomQueuePushPop)->Arg(1000);

// Horn lines arriving one after another into a list that keeps its priority order.
void BM_HornLines(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    UserTrumpetResponse line;
    line.content = "a horn line of ordinary length for the marquee";
    line.senderName = "sender";
    for (auto _ : state) {
        DataManager::destoryInstance();
        DataManager* store = DataManager::GetInstance();
        for (int i = 0; i < count; ++i) {
            line.priority = (i * 7919) % 10;
            store->setMsgs(line);
        }
        benchmark::DoNotOptimize(store->hornList.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    DataManager::destoryInstance();
}
BENCHMARK(BM_HornLines)->Arg(100)->Arg(1000);

// A progress answer over a long mission list: update, then the finished-first order.
void BM_TaskProgress(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    DataManager::destoryInstance();
    DataManager* store = DataManager::GetInstance();
    UserCurrentTaskResponse missions;
    for (int i = 0; i < count; ++i) {
        PackageTask task;
        task.taskId = i + 1;
        task.order = (i * 37) % count;
        task.state = i % 5 == 0 ? PackageTask::kStateFinished : PackageTask::kStateOpen;
        task.title = "mission title";
        task.description = "a mission description of ordinary length";
        missions.tasks.push_back(task);
    }
    std::vector<PackageTask> progress(missions.tasks.begin(), missions.tasks.begin() + 10);
    for (PackageTask& task : progress) {
        task.progressMade = 3;
    }
    for (auto _ : state) {
        state.PauseTiming();
        store->setUserTask(missions);
        state.ResumeTiming();
        store->updateUserTask(progress);
        benchmark::DoNotOptimize(store->currentTasks.data());
    }
    DataManager::destoryInstance();
}
BENCHMARK(BM_TaskProgress)->Arg(50)->Arg(500);

// Storing and reading the sealed password (the device key file is read each time).
void BM_SealedPassword(benchmark::State& state)
{
    char folder[] = "/tmp/bench_store_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::FileAccess::shared().setWritableFolder(folder);
    engine::UserDefaults::setShared(std::make_unique<engine::MemoryUserDefaults>());
    for (auto _ : state) {
        FuncHelper::setPlayerData(FuncHelper::kPassword, "a-password-of-16");
        benchmark::DoNotOptimize(FuncHelper::getPlayerData(FuncHelper::kPassword));
    }
    const std::string key = std::string(folder) + "/device_secret.key";
    std::remove(key.c_str());
    rmdir(folder);
}
BENCHMARK(BM_SealedPassword);

void BM_TimeString(benchmark::State& state)
{
    int64_t seconds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FuncHelper::getTimeString(seconds));
        seconds = (seconds + 7919) % 200000;
    }
}
BENCHMARK(BM_TimeString);

} // namespace
