/*
 * Small observers that log their names show when the shared game timer calls whom: after a full
 * second, in attach order, and with changes made in the middle of a tick. The timer runs while
 * something is attached and stops with the last detach, whether that comes from a call, from the
 * observer's destructor or from the end of the session. The observers write into a log owned by
 * the fixture, so the log outlives them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BuildingStoreFixture.h"
#include "data/CardDevelopInfo.h"
#include "data/GameObserver.h"
#include "data/GameTimer.h"
#include "engine/Scheduler.h"
#include "engine/WallClock.h"

namespace {

// Writes its name into a shared log on every tick and may run an action there.
class Probe : public GameObserver
{
public:
    // The log is kept by reference, so it must outlive the probe; several probes share one log,
    // which makes the order of their calls visible.
    Probe(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void update() override
    {
        m_log.push_back(m_name);
        // Calling an empty std::function throws, so a probe without an action skips this.
        if (onUpdate) {
            onUpdate();
        }
    }
    std::function<void()> onUpdate;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class Timer : public BuildingStoreFixture
{
protected:
    std::vector<std::string> log;
};

TEST_F(Timer, TicksAttachedObserversOnceASecondInAttachOrder)
{
    Probe a("a", log);
    Probe b("b", log);
    EXPECT_FALSE(timer().isRunning());
    timer().attach(&a);
    timer().attach(&b);
    // The log below holds "a" once per tick, so a second attach neither adds an entry nor moves
    // the first one.
    timer().attach(&a); // already attached
    EXPECT_TRUE(timer().isRunning());
    const uint64_t redraws = redrawCount();
    // Two halves of a second show that attaching causes no immediate call and that the first tick
    // needs the whole interval.
    runSeconds(0.5);
    EXPECT_TRUE(log.empty());
    runSeconds(0.5);
    EXPECT_EQ((std::vector<std::string> { "a", "b" }), log);
    EXPECT_GT(redrawCount(), redraws);

    timer().detach(&a);
    timer().detach(&b);
    EXPECT_FALSE(timer().isRunning());
    EXPECT_TRUE(engine::Scheduler::shared().timersOf(&timer()).empty());
    runTicks(2);
    // The two entries are those of the first tick; the two ticks after the detach added none.
    EXPECT_EQ(2u, log.size());
}

// During a tick the timer works on the observers as they were: one detached by an earlier observer is
// skipped, one attached is first called in the next tick, one deleted is gone.
TEST_F(Timer, ObserversChangingDuringATick)
{
    Probe a("a", log);
    Probe b("b", log);
    Probe c("c", log);
    auto doomed = std::make_unique<Probe>("d", log);
    timer().attach(&a);
    timer().attach(&b);
    timer().attach(doomed.get());
    // In the first tick "a" removes b, adds c and deletes d, so the log holds just "a". The second
    // tick calls "a" and then c, which gives a, a, c.
    a.onUpdate = [&] {
        timer().detach(&b);
        timer().attach(&c);
        doomed.reset();
        // The action runs in one tick only. Clearing it comes last, because this destroys the
        // closure whose captured references the lines above use.
        a.onUpdate = nullptr;
    };
    runTicks(1);
    EXPECT_EQ((std::vector<std::string> { "a" }), log);
    runTicks(1);
    EXPECT_EQ((std::vector<std::string> { "a", "a", "c" }), log);
    EXPECT_EQ(2u, timer().getObserverCount());
    timer().detach(&a);
    timer().detach(&c);
}

TEST_F(Timer, DeletedObserverIsDetached)
{
    {
        // The inner scope destroys the probe while it is still attached, with no detach call.
        Probe gone("gone", log);
        timer().attach(&gone);
    }
    EXPECT_EQ(0u, timer().getObserverCount());
    EXPECT_FALSE(timer().isRunning());
    runTicks(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(Timer, LocalTimeTexts)
{
    engine::WallClock& clock = engine::WallClock::shared();
    clock.setUtcOffset(0);
    // Hour, minute, second, month and day are single digits here, so the expected texts also check
    // the zero padding.
    clock.setFixed(1709802301); // 2024-03-07 09:05:01 UTC
    EXPECT_EQ("2024-03-07 09:05:01", GameTimer::getSystemDataTime());
    EXPECT_EQ("2024-03-07", GameTimer::getSystemDate());
    // The clock is shared by the whole process, so the fixed time and the offset are taken back
    // for later tests.
    clock.useSystemTime();
    clock.clearUtcOffset();
}

// The end of a session: nothing keeps ticking, sending or listening.
TEST_F(Timer, DestroyingTheStoreStopsEverything)
{
    answerBuildings({ build(4, 1, 0), build(3, 1, 0) });
    res().addProduceCard(res().getCardInfoByCardId(201));
    res().registeUpdateCardProduce();
    res().getCardDevelopInfo()->setState(CardDevelopInfo::kStateRunning);
    timer().attach(res().getCardDevelopInfo());
    // The development info attached above is one of the four; the other three were attached by the
    // earlier steps.
    EXPECT_EQ(4u, timer().getObserverCount());

    GameResManager::destoryInstance();
    EXPECT_EQ(0u, timer().getObserverCount());
    EXPECT_FALSE(timer().isRunning());
    // This answer arrives after its store is gone, and together with the four ticks it must cause
    // no request.
    answerBuildCheck(0, 0);
    runTicks(4);
    EXPECT_TRUE(takeSent().empty());
    GameTimer::destoryInstance();
    EXPECT_EQ(nullptr, GameTimer::getExistingInstance());
}

} // namespace
