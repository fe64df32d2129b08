// One frame step of the dice room with four seats in a xijin coin flight: five coins a wave, each
// with its particle emitter and spinning animation, the coin bag pulsing. The package is the real
// layouts with a frame list for the coin, a particle file, and placeholder pictures. Goal: 1 ms.
#include "data/CardInfo.h"
#include "data/DataManager.h"
#include "data/GameResManager.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/ImageRegistry.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/SoundSystem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "net/GameMessages.h"
#include "net/RoomMessages.h"
#include "room/RoomLayer.h"
#include "room/RoomScene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int32_t kOwnId = 1001;
constexpr int32_t kXijinCard = 1101;

// The layouts of the package, and the two files the flight needs beside them.
fs::path makePackage()
{
    const fs::path root = fs::temp_directory_path() / ("dice_room_bench_" + std::to_string(::getpid()));
    fs::create_directories(root / "particles");
    fs::create_directories(root / "Animation");
    std::error_code ignored;
    fs::create_directory_symlink(fs::path(DICE_SOURCE_DIR) / "Resources" / "ui", root / "ui", ignored);
    std::ofstream(root / "particles" / "Star.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                                        "<key>maxParticles</key><integer>30</integer></dict></plist>";
    std::ofstream list(root / "Animation" / "flyCoin.plist");
    list << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (int i = 1; i <= 12; ++i) {
        list << "<key>flyCoin" << i << ".png</key><string>" << (i - 1) * 32 << " 0 32 32</string>";
    }
    list << "</dict></dict></plist>";
    return root;
}

PackageOpenPlayer result(int32_t userId, std::vector<int32_t> cards)
{
    PackageOpenPlayer record;
    record.userId = userId;
    record.coins = 4000;
    record.maxDrunkenness = 100;
    record.level = 3;
    record.usedCards = std::move(cards);
    return record;
}

void BM_RoomCoinFlightFrame(benchmark::State& state)
{
    engine::setLogEnabled(false);
    const fs::path package = makePackage();
    engine::FileAccess::shared().setPackageRoot(package.string());
    engine::ImageRegistry::shared().setPlaceholderForMissingFiles(true);
    engine::Director::shared().reset();
    engine::Scheduler::shared().reset();
    engine::ActionManager::shared().reset();

    DataManager* store = DataManager::GetInstance();
    store->self.userId = kOwnId;
    const int32_t players[4] = { kOwnId, 2002, 3003, 4004 };
    for (int s = 0; s < 4; ++s) {
        PlayerInfo player;
        player.userId = players[s];
        player.nickname = "player" + std::to_string(s);
        player.maxDrunkenness = 100;
        store->roomPlayers[players[s]] = player;
        store->seatUserIds[static_cast<size_t>(s)] = players[s];
    }
    auto* xijin = new CardInfo();
    xijin->setCardId(kXijinCard);
    xijin->setCardTypeId(RoomLayer::kXijinType);
    xijin->setStar(2);
    GameResManager::getInstance()->addCardInfo(RecordRef<CardInfo>(xijin));

    RoomScene* scene = RoomScene::create();
    if (scene == nullptr) {
        state.SkipWithError("the room could not be built");
        return;
    }
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().step();
    RoomLayer* room = scene->getContentLayer();
    room->updatePlayerPlace();

    // The own player won over the player on the right with a xijin card; the timeline is left out
    // and the bag and the flight are started directly.
    GameOpenResponse open;
    open.ok = true;
    open.openerId = kOwnId;
    open.openedId = 4004;
    open.count = 6;
    open.face = 4;
    for (int32_t id : players) {
        open.dice.push_back({ id, { 1, 2, 3, 4, 5 } });
        open.results.push_back(result(id, id == kOwnId ? std::vector<int32_t> { kXijinCard } : std::vector<int32_t> {}));
    }
    open.winnerId = kOwnId;
    open.winnerAmount = 500;
    open.loserId = 4004;
    open.loserAmount = 500;
    const auto startFlight = [&] {
        room->gameOpen(open);
        room->stopAllActions();
        room->showQiankundai();
        room->showCoinMove();
    };
    startFlight();
    // Into the steady flight: the first waves are in the air.
    for (int i = 0; i < 20; ++i) {
        engine::Director::shared().step();
    }
    int frames = 0;
    double coins = 0;
    int samples = 0;
    for (auto _ : state) {
        engine::Director::shared().step();
        if (++frames == 14) {
            // The flight's last wave has left: start another, outside the measured time.
            state.PauseTiming();
            for (engine::Node* child : room->children()) {
                coins += child->getTag() == RoomLayer::kCoinTag ? 1 : 0;
            }
            ++samples;
            room->unscheduleAllTimers();
            room->removeChildByTag(RoomLayer::kBagTag);
            startFlight();
            for (int i = 0; i < 20; ++i) {
                engine::Director::shared().step();
            }
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["seats"] = static_cast<double>(room->seatCount());
    state.counters["coins_in_air"] = samples > 0 ? coins / samples : 0;
    state.counters["actions"] = static_cast<double>(engine::ActionManager::shared().actionCount());

    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
    engine::Scheduler::shared().reset();
    engine::ActionManager::shared().reset();
    DataManager::destoryInstance();
    GameResManager::destoryInstance();
    engine::AutoreleasePool::shared().drain();
    std::error_code ignored;
    fs::remove_all(package, ignored);
}
BENCHMARK(BM_RoomCoinFlightFrame)->Unit(benchmark::kMicrosecond);

} // namespace
