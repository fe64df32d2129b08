#pragma once

#include "TempFolder.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
class MemoryUserDefaults;
class RecordingSoundSystem;
class ScriptedWebTransport;
class Node;
class Ref;
class Scene;
class TouchHandler;
} // namespace engine

// The test driver's core: a GoogleTest fixture that starts every test from a fresh engine with a manual
// clock, and drives it the way a person would (touches at design coordinates, accelerometer samples),
// then lets the test look at the tree and at the engine's services.
//
// Set-up (override setup() to choose): the package root (default: the test fixtures folder), a fresh
// writable folder, the frame size (default 960 x 640 for the 960 x 640 design), DPI 160 with content
// scale 1, and the language code. User defaults are the in-memory store, HTTP goes to the scripted
// transport (completions are delivered between steps, or by deliverHttp()), sound to the recording
// backend; the wall clock is fixed at Setup::wallClock in UTC, the random source is unscripted, and
// XML text runs are whole. The client's seams hold their defaults (TestWiring::reset) before and after
// every test.
//
// Every injected event is delivered between steps and followed by a pool drain, as on the device: a
// test that keeps an autoreleased object across an event must retain it or put it in the tree.
class EngineTestFixture : public ::testing::Test
{
public:
    struct Setup
    {
        std::string packageRoot = DICE_TEST_FIXTURES;
        engine::Size frameSize { 960, 640 };
        engine::Size designSize { 960, 640 };
        int languageCode = 0;
        int dpi = 160;
        int64_t wallClock = 1400000000; // seconds since the epoch: 2014-05-13 16:53:20 UTC
    };

    // What one injected touch event did.
    struct TouchReport
    {
        std::vector<engine::TouchHandler*> claimers; // handlers that claimed the touch, in serving order
        bool dropped = false; // a transition was running
        bool claimed() const { return !claimers.empty(); }
        bool claimedBy(const engine::TouchHandler* handler) const;
        engine::TouchHandler* first() const { return claimers.empty() ? nullptr : claimers.front(); }
    };

    EngineTestFixture();
    ~EngineTestFixture() override;

protected:
    virtual Setup setup() const { return Setup(); }
    // The set-up with the game's own package (its real layouts, texts and pictures) as the package root.
    static Setup packageSetup()
    {
        Setup s;
        s.packageRoot = DICE_RESOURCES;
        return s;
    }
    void SetUp() override;
    void TearDown() override;

    // Every engine service back to a new process's state; the running scene is ended first.
    static void resetEngine();

    // ---- clock: whole frame steps at the director's interval (1/35 s)
    void step();
    void runFrames(int frames);
    // ceil(seconds / interval) steps.
    void runSeconds(double seconds);
    void drainPool();
    double frameInterval() const;

    // ---- scenes
    // runWithScene, then one step so the scene has entered.
    engine::Scene* startScene(engine::Scene* scene);
    // A new scene with `node` as its only child, started.
    engine::Scene* startSceneWith(engine::Node* node);
    engine::Scene* runningScene() const;

    // ---- touches at design coordinates
    TouchReport touchDown(int id, const engine::Point& location);
    TouchReport touchMove(int id, const engine::Point& location);
    TouchReport touchUp(int id, const engine::Point& location);
    TouchReport touchCancel(int id);
    // Down and up at one point; reports the down.
    TouchReport tap(const engine::Point& location, int id = 1);
    // Down at `from`, `moves` moves spread evenly to `to`, up at `to`; reports the down.
    TouchReport drag(const engine::Point& from, const engine::Point& to, int moves = 5, int id = 1);
    // Down, `seconds` of frames, up.
    TouchReport pressAndHold(const engine::Point& location, double seconds, int id = 1);
    // Taps the world centre of the node's bounding box.
    TouchReport tapNode(const engine::Node* node, int id = 1);
    // The world centre of a node's bounding box.
    static engine::Point worldCentreOf(const engine::Node* node);

    // ---- other input
    void accelerate(double x, double y, double z, double timestamp = 0);

    // ---- finding nodes (depth first, child order; the running scene when root is null)
    engine::Node* findNode(
        const std::function<bool(const engine::Node*)>& match, engine::Node* root = nullptr) const;
    std::vector<engine::Node*> findAll(
        const std::function<bool(const engine::Node*)>& match, engine::Node* root = nullptr) const;
    engine::Node* findByTag(int tag, engine::Node* root = nullptr) const;
    engine::Node* findByName(const std::string& name, engine::Node* root = nullptr) const;

    // ---- inspection
    // One line per node, indented two spaces per level.
    std::string dumpTree(const engine::Node* root = nullptr) const;
    static std::string describeNode(const engine::Node* node);
    // Touch handlers in serving order: "priority swallow|pass Kind#id" per line.
    std::string dumpTouchHandlers() const;
    // Timers of a target: "interval delay repeat paused update" per line.
    std::string dumpTimers(engine::Ref* target) const;
    // Running actions of a node: "Kind timeLeft" per line.
    std::string dumpActions(const engine::Node* node) const;
    // "pending=... running=0|1 elapsed=... outgoing=... incoming=... scene=..."
    std::string dumpTransition() const;

    // ---- seams
    // Every random draw takes the next value (starting over at the end).
    void scriptRandom(std::vector<uint32_t> values);
    void seedRandom(uint32_t seed);
    void setWallClock(int64_t secondsSinceEpoch, int hundredths = 0);
    void advanceWallClock(double seconds);
    // Split XML text runs at entity references and into pieces of at most maxPiece bytes (0: no limit).
    void splitXmlText(bool atEntityReferences, size_t maxPiece);

    // ---- fakes with logs
    engine::MemoryUserDefaults& userDefaults() const;
    // The HTTP requests (URL and tag) in order; answer them with complete() or fail().
    engine::ScriptedWebTransport& http() const;
    // Hands the answers given so far to their handlers now (a step does it too); returns how many.
    int deliverHttp();
    engine::RecordingSoundSystem& sound() const;
    // Observers of a notification name, one "Kind#id" (or "object#id") per line in registration order.
    std::string dumpObservers(const std::string& name) const;
    TempFolder& writableFolder() { return *m_writable; }
    // Every notification posted since set-up: name and object as an integer.
    struct Post
    {
        std::string name;
        intptr_t object;
    };
    const std::vector<Post>& posts() const { return *m_posts; }
    uint64_t redrawCount() const;

private:
    TouchReport report() const;

    std::unique_ptr<TempFolder> m_writable;
    std::unique_ptr<engine::Application> m_app;
    engine::MemoryUserDefaults* m_defaults = nullptr;
    engine::ScriptedWebTransport* m_http = nullptr;
    engine::RecordingSoundSystem* m_sound = nullptr;
    std::shared_ptr<std::vector<Post>> m_posts;
};
