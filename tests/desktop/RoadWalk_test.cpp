// The desktop host's scripted walk: its file format, and each step played against a small scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../../desktop/DesktopHost.h"
#include "../../desktop/RoadWalk.h"
#include "HostOptions.h"
#include "common/WidgetTestFixture.h"
#include "engine/Accelerometer.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/MemoryUserDefaults.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/WidgetGroup.h"
#include "framework/PlatformManager.h"
#include "widgets/PlayerGuideLayer.h"

using namespace engine;

namespace {

// Each input line exercises one argument shape: trailing text, a number, a trimmed name, a point,
// a flag or nothing at all. The comment line and the blank line give no step, so thirteen lines
// yield eleven steps.
TEST(RoadWalkFile, EveryStepReadsWithItsArguments)
{
    std::vector<RoadWalk::Step> steps;
    std::string error;
    ASSERT_TRUE(RoadWalk::parse("# comment\n\n"
                                "set LBS_DAY_FLAG 2014-05-13 and more\n"
                                "set flag true\n"
                                "view 1002\n"
                                "  tap btnNext  \n"
                                "tap-at 12.5 40\n"
                                "drag listPanel 0 -200\n"
                                "until imgGuideBg hidden\n"
                                "close-web\n"
                                "wait 1.5\n"
                                "shake\n"
                                "shot home_guide-2\n",
        steps, error))
        << error;
    // A hard stop, because the checks below index up to steps[10] and would read past the end of a
    // shorter vector.
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[0].kind, RoadWalk::Kind::Set);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[0].name, "LBS_DAY_FLAG");
    // Only the first space after the key separates; the rest of the line is the value, inner
    // spaces included.
    EXPECT_EQ(steps[0].value, "2014-05-13 and more");
    EXPECT_EQ(steps[2].kind, RoadWalk::Kind::View);
    EXPECT_EQ(steps[2].view, 1002);
    EXPECT_EQ(steps[3].kind, RoadWalk::Kind::Tap);
    EXPECT_EQ(steps[3].name, "btnNext");
    // The text is the line without its outer spaces. The host prints it back in its progress and
    // failure messages.
    EXPECT_EQ(steps[3].text, "tap btnNext");
    EXPECT_EQ(steps[4].kind, RoadWalk::Kind::TapAt);
    EXPECT_EQ(steps[4].point, Point(12.5f, 40));
    EXPECT_EQ(steps[5].kind, RoadWalk::Kind::Drag);
    EXPECT_EQ(steps[5].point, Point(0, -200));
    EXPECT_EQ(steps[6].kind, RoadWalk::Kind::Until);
    EXPECT_FALSE(steps[6].shown);
    EXPECT_EQ(steps[7].kind, RoadWalk::Kind::CloseWeb);
    EXPECT_EQ(steps[8].kind, RoadWalk::Kind::Wait);
    EXPECT_DOUBLE_EQ(steps[8].seconds, 1.5);
    EXPECT_EQ(steps[9].kind, RoadWalk::Kind::Shake);
    EXPECT_EQ(steps[10].kind, RoadWalk::Kind::Shot);
    EXPECT_EQ(steps[10].name, "home_guide-2");
}

TEST(RoadWalkFile, MalformedLinesAreRefusedNamingTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        { "view\n", "line 1: view needs a view id" },
        { "view 10x\n", "line 1: view needs a view id" },
        { "view -1\n", "line 1: view needs a view id" },
        { "\ntap\n", "line 2: tap needs a widget name" },
        { "tap a b\n", "line 1: tap needs a widget name" },
        { "tap-at 1\n", "line 1: tap-at needs a point X Y" },
        { "drag btn 1 y\n", "line 1: drag needs a widget name and a move DX DY" },
        { "until btn visible\n", "line 1: until needs a widget name and shown or hidden" },
        { "close-web now\n", "line 1: close-web takes nothing more" },
        { "wait -2\n", "line 1: wait needs a number of seconds" },
        { "wait nan\n", "line 1: wait needs a number of seconds" },
        { "set key\n", "line 1: set needs a key and a value" },
        { "view 1\nset key 1\n", "line 2: set stores a value before the launch and must come before the other steps" },
        { "shot ../../etc/x\n", "line 1: shot needs a label of letters, digits, _ and -" },
        { "shot a b\n", "line 1: shot needs a label of letters, digits, _ and -" },
        { "jump 3\n", "line 1: unknown step \"jump\"" },
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the comparison.
        std::vector<RoadWalk::Step> steps;
        std::string error;
        EXPECT_FALSE(RoadWalk::parse(c.text, steps, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A layer that takes every touch before the widgets.
class Cover : public Layer
{
public:
    static Cover* create()
    {
        Cover* cover = new Cover();
        cover->autorelease();
        // Has to come ahead of the widget group's own touch handling, or the button would get the
        // touch first and the covered test would prove nothing.
        cover->setTouchPriority(-200);
        cover->setTouchEnabled(true);
        return cover;
    }
    // Returning true claims the touch, which keeps it from going on to the button.
    bool touchBegan(Touch*) override { return true; }
};

// A layer that counts accelerometer samples.
class Listener : public Layer
{
public:
    static Listener* create()
    {
        Listener* layer = new Listener();
        layer->autorelease();
        layer->setAccelerometerEnabled(true);
        return layer;
    }
    void accelerated(const Acceleration& sample) override { log->push_back(sample); }
    // Not owned, and written through without a null check: it must be set before the first sample
    // arrives. The launcher sets it before the layer joins the scene.
    std::vector<Acceleration>* log = nullptr;
};

// The host in this process, launching a scene with one button ("btnOk") in a widget group.
class RoadWalkRun : public WidgetTestFixture
{
protected:
    // A step's time-out is real time: a walk meant to pass gets one no busy machine runs into, a walk
    // meant to give up a short one.
    static constexpr double kPassingStepTimeout = 30;
    // Shows up in the expected messages as "0.3 s", so changing it means changing those texts too.
    static constexpr double kFailingStepTimeout = 0.3;

    // Writes the walk to a file, plays it through a real host run and returns the host's exit
    // code. What the run did is left in the fixture's members. Those are not reset here: events
    // and samples keep growing over several calls in one test, and the flags stay as they were
    // set.
    int runWalk(const std::string& walk, const std::string& shots = std::string(),
        double stepTimeout = kPassingStepTimeout)
    {
        const std::string path = writableFolder().file("road.walk");
        // The temporary stream closes at the end of this statement, so the whole walk is on disk
        // before the host opens it.
        std::ofstream(path) << walk;
        DesktopHost::Options options = testHostOptions(writableFolder(), shots);
        options.walkFile = path;
        options.walkStepTimeout = stepTimeout;
        DesktopHost host(options);
        // A constant view, so "view 7" holds as soon as it is asked, and pictures are named
        // view_7_.
        host.setViewIdProvider([] { return 7; });
        host.setLauncher([this] {
            // Read inside the launcher to prove that "set" has already stored its values by then.
            // The fallbacks -1 and "?" are values no walk here sets, so a missing key is visible.
            launchValue = userDefaults().getInt("walk_value", -1);
            launchText = userDefaults().getString("walk_text", "?");
            Scene* scene = Scene::create();
            group = WidgetGroup::create();
            Panel* root = Panel::create(Size(960, 640));
            group->addWidget(root);
            button = Button::create();
            button->setName("btnOk");
            button->setSize(Size(100, 50));
            button->setPosition(Point(480, 320));
            button->setVisible(!startHidden);
            button->onTouchEvent = [this](Widget*, WidgetTouchEvent e) { events.push_back(static_cast<int>(e)); };
            root->addChildWidget(button);
            scene->addChild(group);
            listener = Listener::create();
            listener->log = &samples;
            scene->addChild(listener);
            if (covered) {
                scene->addChild(Cover::create());
            }
            if (filtered) {
                filter = PlayerGuideLayer::create();
                scene->addChild(filter);
            }
            // Gives "close-web" something to close.
            PlatformManager::GetInstance()->showWebView(listener);
            Director::shared().runWithScene(scene);
            return true;
        });
        // The button shows itself after ten frames.
        int frame = 0;
        // The pump holds a reference to this call's local frame counter, so it must be removed
        // before the function returns.
        const int pump = Director::shared().addBetweenStepsPump([this, &frame] {
            if (++frame == 10 && button != nullptr) {
                button->setVisible(true);
            }
            // A tutorial step that lets the button through comes later.
            if (frame == 20 && filter != nullptr && filterOpens) {
                // The button's own rectangle: centred on (480, 320) and 100 x 50 in size, it
                // starts at 480 - 50 = 430 and 320 - 25 = 295.
                filter->addTouchRect(Rect(430, 295, 100, 50));
            }
        });
        ::testing::internal::CaptureStdout();
        const int code = host.run();
        // Ends the capture begun just before the run, so later output is printed normally again.
        output = ::testing::internal::GetCapturedStdout();
        Director::shared().removeBetweenStepsPump(pump);
        return code;
    }

    // Counts over all runs since events was last cleared, not just the latest one.
    int count(WidgetTouchEvent e) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), static_cast<int>(e)));
    }

    bool startHidden = false;
    bool covered = false;
    bool filtered = false;
    // Matters only when filtered is set; false leaves the filter closed for the whole run.
    bool filterOpens = true;
    PlayerGuideLayer* filter = nullptr;
    int launchValue = 0;
    std::string launchText;
    WidgetGroup* group = nullptr;
    Button* button = nullptr;
    Listener* listener = nullptr;
    std::vector<int> events;
    std::vector<Acceleration> samples;
    std::string output;
};

TEST_F(RoadWalkRun, StepsTouchTheSceneAndTheWalkEndsTheRun)
{
    startHidden = true;
    const std::string shots = writableFolder().file("shots");
    // The button is hidden until frame 10, so "until" has to wait across real frames. The drag
    // moves 20 to the right from the middle, x 480 to 500, short of the button's edge at 530.
    const int code = runWalk("set walk_value 42\n"
                             "set walk_text \"0123\"\n"
                             "view 7\n"
                             "until btnOk shown\n"
                             "tap btnOk\n"
                             "drag btnOk 20 0\n"
                             "tap-at 480 320\n"
                             "wait 1\n"
                             "close-web\n"
                             "shake\n"
                             "shot small\n",
        shots);
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(launchValue, 42) << "set stores its value before the launch";
    EXPECT_EQ(launchText, "0123") << "a quoted value is stored as its text";
    // The tap waited for the button to show; tap, drag (which stays on the button) and tap-at each
    // end a touch on it.
    EXPECT_EQ(count(WidgetTouchEvent::Began), 3);
    EXPECT_EQ(count(WidgetTouchEvent::Moved), 5);
    EXPECT_EQ(count(WidgetTouchEvent::Ended), 3);
    EXPECT_FALSE(PlatformManager::GetInstance()->isWebViewShown());
    EXPECT_NE(output.find("walk line 5: tap btnOk\n"), std::string::npos) << output;
    EXPECT_NE(output.find("walk: done"), std::string::npos) << output;
    // The number counts the run's pictures: the scene's own picture took 001, so the walk's shot
    // is 002.
    EXPECT_NE(output.find("screenshot " + shots + "/view_7_002_small.png"), std::string::npos) << output;
}

TEST_F(RoadWalkRun, ShakeHandsTheListenerACalmStrongStrongStrongCalmRun)
{
    ASSERT_EQ(runWalk("shake\n"), 0) << output;
    // In g squared: below 1.2 is calm, above 2.0 a jolt.
    std::vector<std::string> kinds;
    double lastTime = -1;
    for (const Acceleration& a : samples) {
        const double m = a.x * a.x + a.y * a.y + a.z * a.z;
        // The squared length saves a root: 1 g at rest gives 1.0, calm, while a jolt needs more
        // than about 1.41 g. A sample in the gap is labelled "between" and fails the comparison
        // below.
        kinds.push_back(m < 1.2 ? "calm" : m > 2.0 ? "jolt" : "between");
        EXPECT_GT(a.timestamp, lastTime);
        lastTime = a.timestamp;
    }
    EXPECT_EQ(kinds, (std::vector<std::string> { "calm", "jolt", "jolt", "jolt", "calm" }));
}

TEST_F(RoadWalkRun, AnUntilThatNeverHoldsFailsNamingItsStep)
{
    EXPECT_EQ(runWalk("view 7\nuntil btnMissing shown\ntap btnOk\n", std::string(), kFailingStepTimeout), 1);
    EXPECT_NE(output.find("host: walk line 2 (until btnMissing shown): gave up after 0.3 s (it is not shown)"),
        std::string::npos)
        << output;
    EXPECT_EQ(output.find("walk line 3"), std::string::npos) << "the walk stops at the failed step";
    EXPECT_EQ(count(WidgetTouchEvent::Began), 0);
}

TEST_F(RoadWalkRun, ATapAtAWidgetThatNeverBecomesTouchableSaysWhy)
{
    startHidden = true;
    EXPECT_EQ(runWalk("tap btnNone\n", std::string(), kFailingStepTimeout), 1);
    EXPECT_NE(output.find("(tap btnNone): gave up after 0.3 s (no such widget)"), std::string::npos) << output;
}

TEST_F(RoadWalkRun, ATapTakenByAHandlerServedFirstFailsTheStep)
{
    covered = true;
    // Keeps the long time-out, since the step fails because the touch was taken, not because
    // waiting ran out.
    EXPECT_EQ(runWalk("tap btnOk\n"), 1);
    // The cover is reported as Layer, not by its own class name.
    EXPECT_NE(output.find("walk line 1 (tap btnOk): the touch at (480, 320) was taken by Layer before it reached "
                          "the widget"),
        std::string::npos)
        << output;
    EXPECT_EQ(count(WidgetTouchEvent::Began), 0);
}

TEST_F(RoadWalkRun, ATapWaitsWhileATutorialFilterHoldsTheWidgetBack)
{
    filtered = true;
    ASSERT_EQ(runWalk("tap btnOk\n"), 0) << output;
    // Exactly one touch in all: while the filter was closed, up to frame 20, the waiting tap sent
    // none to the button.
    EXPECT_EQ(count(WidgetTouchEvent::Began), 1);
    EXPECT_EQ(count(WidgetTouchEvent::Ended), 1);
    // Without the rectangle the walk gives up, saying what held the tap back.
    filterOpens = false;
    // The first run's touch is still recorded; without this the count below would be 1 instead of
    // 0.
    events.clear();
    EXPECT_EQ(runWalk("tap btnOk\n"), 1);
    EXPECT_NE(output.find("PlayerGuideLayer holds back touches there"), std::string::npos) << output;
    EXPECT_EQ(count(WidgetTouchEvent::Began), 0);
}

TEST_F(RoadWalkRun, AnUnreadableOrMalformedWalkEndsBeforeTheLaunch)
{
    EXPECT_EQ(runWalk("tap\n"), 1);
    EXPECT_NE(output.find("host: walk " + writableFolder().file("road.walk") + " line 1: tap needs a widget name"),
        std::string::npos)
        << output;
    // The launcher is what sets group, so a null here shows it was never called.
    EXPECT_EQ(group, nullptr) << "not launched";

    DesktopHost::Options options;
    std::string error;
    EXPECT_FALSE(DesktopHost::parseOptions({ "--walk" }, options, error));
    EXPECT_FALSE(DesktopHost::parseOptions({ "--walk", "w", "--frames", "3" }, options, error));
    EXPECT_EQ(error, "--walk runs until its last step and takes no --frames, --seconds or --until-view");
    // Starts over, so that nothing the refused calls may have stored counts towards the accepted
    // one.
    options = DesktopHost::Options();
    EXPECT_TRUE(DesktopHost::parseOptions({ "--walk", "w", "--fast" }, options, error));
    EXPECT_EQ(options.walkFile, "w");
}

} // namespace
