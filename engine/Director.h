#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Scene;
class TransitionFade;

// The frame loop of the drawing thread. One step runs, in this order: the start of a pending scene
// change; actions; per-frame updates; due interval timers; the running transition; the visit of the
// scene tree; the pool drain. Outside input (touches, HTTP completions) is delivered between steps.
// A timer or update made anywhere in a step first counts in the next step (see Scheduler); an action
// run before the action stage (in a scene's enter) advances in that step's action stage.
//
// Scenes. runWithScene and replaceScene only record a request; it starts at stage 1 of the next step,
// whatever callback asked for it, and code after the call still sees the running scene. When several
// requests arrive before a start only the last counts; a superseded scene is released without entering.
// - Without a transition: the outgoing scene exits (and is cleaned up), the incoming scene enters, then
//   gets its after-transition, and the outgoing scene is released.
// - Through a fade (TransitionFade): at the start the incoming scene enters and from then on is reported
//   as the running scene, while the outgoing one keeps running (timers, actions, observers, touch
//   handlers). At the transition stage of the first step in which the fade's time (the start step's dt
//   included) reaches its duration, the outgoing scene exits and is cleaned up, the incoming scene gets
//   its after-transition, and the outgoing scene is released. A duration of 0 ends in the start step.
//   A request made during a fade waits for its end and starts at the next step; touches are dropped
//   while it runs.
//
// The clock is manual: step() advances by exactly the frame interval, so tests are deterministic. The
// desktop host paces steps in real time.
class Director
{
public:
    static Director& shared();

    void setAnimationInterval(double seconds);
    double animationInterval() const { return m_interval; }

    // One frame step of dt = the frame interval; does nothing while animation is stopped.
    void step();
    void runFrames(int frames);
    // ceil(seconds / interval) steps.
    void runSeconds(double seconds);
    uint64_t frameCount() const { return m_frames; }
    double elapsedTime() const { return m_elapsed; }

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    // ---- scenes
    void runWithScene(Scene* scene);
    // A scene or a TransitionFade.
    void replaceScene(Scene* scene);
    // During a fade, the incoming scene.
    Scene* runningScene() const { return m_running; }
    bool isInTransition() const { return m_transition != nullptr; }
    struct TransitionState {
        Scene* pending = nullptr; // a recorded request not started yet (a scene or a transition)
        bool running = false;
        double elapsed = 0;
        double duration = 0;
        Scene* outgoing = nullptr;
        Scene* incoming = nullptr;
    };
    TransitionState transitionState() const;
    // Ends every scene (exit, clean-up, release) and drops a pending request: shutdown and tests.
    void endScenes();

    // "Needs drawing" is only counted: nothing is rasterised here.
    void markForRedraw() { ++m_redraws; }
    uint64_t redrawCount() const { return m_redraws; }

    // Drawing surface and design resolution (the whole picture shown, aspect kept).
    bool hasView() const { return m_hasView; }
    void createView(float frameWidth, float frameHeight);
    Size frameSize() const { return m_frameSize; }
    void setDesignResolution(float width, float height);
    Size designSize() const { return m_designSize; }
    Size visibleSize() const { return m_designSize; }
    Point visibleOrigin() const { return { 0, 0 }; }
    Size winSize() const { return m_designSize; }
    float frameToDesignScaleX() const;
    float frameToDesignScaleY() const;
    // Device pixels (origin top left, y down) to design points (origin bottom left, y up).
    Point convertFramePointToDesign(const Point& pixel) const;

    // Services that deliver outside input between steps (HTTP completions, queued native calls) register
    // a pump; runBetweenSteps() calls them in registration order.
    using Pump = std::function<void()>;
    int addBetweenStepsPump(Pump pump);
    void removeBetweenStepsPump(int id);
    void runBetweenSteps();

    // The scene graph plugs its parts of the step in here.
    struct Stages {
        std::function<void()> startSceneChange;
        std::function<void(double dt)> advanceActions;
        std::function<void(double dt)> advanceTransition;
        std::function<void()> visit;
    };
    void setStages(Stages stages) { m_stages = std::move(stages); }

    // Tests: back to the state of a new process (interval 1/35 s, animating, no view, no stages, no
    // scenes).
    void reset();

private:
    Director();

    void startSceneChange();
    void advanceTransition(double dt);
    void finishTransition();
    void visitScenes();

    double m_interval = 1.0 / 35.0;
    bool m_animating = true;
    uint64_t m_frames = 0;
    double m_elapsed = 0;
    uint64_t m_redraws = 0;
    bool m_hasView = false;
    Size m_frameSize { 960, 640 };
    Size m_designSize { 960, 640 };
    Stages m_stages;
    struct PumpEntry {
        int id;
        Pump pump;
    };
    std::vector<PumpEntry> m_pumps;
    int m_nextPumpId = 1;

    Scene* m_running = nullptr; // each scene pointer below holds a reference
    Scene* m_pending = nullptr;
    TransitionFade* m_transition = nullptr;
    Scene* m_outgoing = nullptr;
    double m_transitionElapsed = 0;
};

} // namespace engine
