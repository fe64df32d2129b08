/*
 * Checks the engine test fixture itself: tests reach the engine through its shared services, while
 * the fixture's accessors script the replies and show what was recorded. Time moves through the
 * fixture's step and run helpers, so an outcome can be tied to an exact frame. The wall clock and
 * random source are driven separately from frames.
 */
#include "common/EngineTestFixture.h"
#include "engine/Director.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/NotificationCenter.h"
#include "engine/RandomSource.h"
#include "engine/RecordingSoundSystem.h"
#include "engine/ScriptedWebTransport.h"
#include "engine/SoundSystem.h"
#include "engine/UserDefaults.h"
#include "engine/WallClock.h"
#include "engine/WebClient.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

class Receiver : public Ref
{
public:
    int answers = 0;
    long status = 0;
    uint64_t frameOfAnswer = 0;
    void onAnswer(const WebResponse& r)
    {
        ++answers;
        status = r.status;
        frameOfAnswer = Director::shared().frameCount();
    }
};

using TestDriverTest = EngineTestFixture;

// The fakes start empty in every test and answer the way the device's services do: HTTP completions
// reach their handler between steps, not when the test answers.
TEST_F(TestDriverTest, ScriptedServicesAnswerBetweenSteps)
{
    Receiver receiver;
    WebClient::shared().get(
        "http://example.invalid/a", "tagA", &receiver, webresponse_selector(Receiver::onAnswer));
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].tag, "tagA");
    // Completing a request queues its answer; the handler stays silent until the step below.
    http().complete(0, 200, "body");
    EXPECT_EQ(receiver.answers, 0);
    step();
    EXPECT_EQ(receiver.answers, 1);
    EXPECT_EQ(receiver.status, 200);
    // The handler reads 1 because the step has already been counted when the answer arrives.
    EXPECT_EQ(receiver.frameOfAnswer, 1u) << "delivered after the step, not inside it";
}

TEST_F(TestDriverTest, SeamsAndLogsAreFreshAndControllable)
{
    EXPECT_TRUE(http().requests().empty());
    EXPECT_TRUE(sound().log().empty());
    EXPECT_TRUE(posts().empty());
    SoundSystem::shared().playEffect("/x.ogg", false);
    EXPECT_EQ(sound().plays().size(), 1u);

    NotificationCenter::shared().post("EVENT", objectFromInt(42));
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0].name, "EVENT");
    EXPECT_EQ(posts()[0].object, 42);

    UserDefaults::shared().setInt("k", 3);
    EXPECT_EQ(userDefaults().values().count("k"), 1u);

    // Two seconds of frames leave this value alone; the explicit advance of 60 moves it by 60.
    const int64_t start = WallClock::shared().secondsSinceEpoch();
    runSeconds(2);
    EXPECT_EQ(WallClock::shared().secondsSinceEpoch(), start) << "frames never move the wall clock";
    advanceWallClock(60);
    EXPECT_EQ(WallClock::shared().secondsSinceEpoch(), start + 60);

    // The raw 32-bit value maps onto the unit range: 0x80000000 / 2^32 = 0.5.
    scriptRandom({ 0x80000000u });
    EXPECT_FLOAT_EQ(RandomSource::shared().uniform(), 0.5f);
}

TEST_F(TestDriverTest, StepsDoNothingWhileAnimationIsStopped)
{
    Director::shared().stopAnimation();
    runFrames(3);
    EXPECT_EQ(Director::shared().frameCount(), 0u);
    Director::shared().startAnimation();
    // The three stopped steps left no backlog: one second from here gives exactly 35 frames.
    runSeconds(1);
    EXPECT_EQ(Director::shared().frameCount(), 35u);
}

} // namespace
