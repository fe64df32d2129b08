// The building and card store's heaviest answers: a production queue answer merged into the local
// queue, with an ordinary queue and with a whole frame of cards the catalogue does not know; the
// finished cards of a production answer added to a full card bag; and one second of the game timer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/CardInfo.h"
#include "data/CardType.h"
#include "data/GameResManager.h"
#include "data/GameTimer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Scheduler.h"
#include "net/BuildingMessages.h"
#include "net/CardMessages.h"
#include "net/RequestSink.h"

namespace {

// Requests go nowhere.
class DiscardingSink : public RequestSink
{
public:
    bool sendRequest(BaseRequest&) override { return true; }
};
DiscardingSink s_discard;

// The most (card id, count) records one frame can carry.
constexpr int kFrameOfRecords = (0xFFFF - 24) / 8;

GameResManager* freshStore()
{
    GameResManager::destoryInstance();
    GameTimer::destoryInstance();
    engine::AutoreleasePool::shared().drain();
    RequestSink::install(&s_discard);
    GameResManager* store = GameResManager::getInstance();
    for (int type = 1; type <= 12; ++type) {
        auto* cardType = new CardType();
        cardType->setData("0^^" + std::to_string(type) + "^^Type^^Text^^1");
        store->addCardType(RecordRef<CardType>(cardType));
    }
    store->beginCardTable();
    for (int type = 1; type <= 12; ++type) {
        for (int level = 1; level <= 10; ++level) {
            auto* card = new CardInfo();
            card->setData(std::to_string(type * 100 + level) + "^^" + std::to_string(type) + "^^1^^Card^^"
                + std::to_string(level) + "^^1^^1^^2^^card_X^^Text^^1^^0^^0^^1^^0^^0^^1^^0.5^^10");
            store->addCardInfo(RecordRef<CardInfo>(card));
        }
    }
    store->endCardTable();
    return store;
}

void tearDown()
{
    GameResManager::destoryInstance();
    GameTimer::destoryInstance();
    RequestSink::install(nullptr);
    engine::Scheduler::shared().reset();
    engine::AutoreleasePool::shared().drain();
}

std::vector<PackageCardFactory> records(int count, int firstCardId, int idStep)
{
    std::vector<PackageCardFactory> list;
    for (int i = 0; i < count; ++i) {
        list.push_back({ firstCardId + i * idStep, 1 + i % 5 });
    }
    return list;
}

// An ordinary answer: the queue of six card types the player has running.
void BM_QueueAnswerOrdinary(benchmark::State& state)
{
    GameResManager* store = freshStore();
    const std::vector<PackageCardFactory> list = records(6, 101, 100);
    for (auto _ : state) {
        store->setCardProduceInfoList(list, static_cast<int>(list.size()), 5);
        engine::AutoreleasePool::shared().drain();
    }
    tearDown();
}
BENCHMARK(BM_QueueAnswerOrdinary);

// A whole frame of unknown cards, merged into a local queue that already holds as many: the worst a
// server answer can ask of the drawing thread.
void BM_QueueAnswerFullFrameOfUnknownCards(benchmark::State& state)
{
    GameResManager* store = freshStore();
    const std::vector<PackageCardFactory> list = records(kFrameOfRecords, 50000, 1);
    store->setCardProduceInfoList(list, static_cast<int>(list.size()), 0);
    for (auto _ : state) {
        store->setCardProduceInfoList(list, static_cast<int>(list.size()), 5);
        engine::AutoreleasePool::shared().drain();
    }
    state.SetItemsProcessed(state.iterations() * kFrameOfRecords);
    tearDown();
}
BENCHMARK(BM_QueueAnswerFullFrameOfUnknownCards)->Unit(benchmark::kMillisecond);

// A whole frame of finished cards added to a bag that holds as many distinct cards.
void BM_FinishedCardsIntoAFullBag(benchmark::State& state)
{
    GameResManager* store = freshStore();
    const std::vector<PackageCardFactory> bag = records(kFrameOfRecords, 50000, 1);
    for (auto _ : state) {
        state.PauseTiming();
        store->setMyCardList(std::vector<PackageUserCardItem> {});
        store->setMyCardList(bag);
        state.ResumeTiming();
        store->setMyCardList(bag);
    }
    state.SetItemsProcessed(state.iterations() * kFrameOfRecords);
    tearDown();
}
BENCHMARK(BM_FinishedCardsIntoAFullBag)->Unit(benchmark::kMillisecond);

// One second of the game timer with four buildings upgrading and the queue head running.
void BM_OneSecondTick(benchmark::State& state)
{
    GameResManager* store = freshStore();
    for (int level = 1; level <= 3; ++level) {
        auto* row = new BuildInfo();
        row->setData("1^^4^^0^^0^^Warehouse^^" + std::to_string(level) + "^^Text^^1^^100^^100^^0");
        store->addBuildInfo(RecordRef<BuildInfo>(row));
    }
    UserBuildInfoResponse builds;
    builds.builds.push_back({ 4, 1, 1, 1 << 30 });
    store->setBuildInfoResponse(&builds);
    store->addProduceCard(store->getCardInfoByCardId(101));
    for (auto _ : state) {
        engine::Scheduler::shared().update(1.0);
    }
    tearDown();
}
BENCHMARK(BM_OneSecondTick);

} // namespace
