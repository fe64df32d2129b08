/*
 * Drives the frame loop and owns the change from one scene to the next. step runs the engine's
 * part of each stage and then the matching hook from m_stages, if set. Scene requests wait in
 * m_pending until startSceneChange either swaps scenes at once or begins a fade, which
 * advanceTransition later completes. Every scene pointer carries a reference that is handed from
 * slot to slot, so each path must release exactly what it drops.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionFade.h"

namespace engine {

Director& Director::shared()
{
    // Allocated and never deleted, so it stays usable while other static objects are destroyed at
    // exit.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0) {
        m_interval = seconds;
    }
}

void Director::step()
{
    if (!m_animating) {
        return;
    }
    const double dt = m_interval;
    Scheduler::shared().beginStep();
    startSceneChange();
    if (m_stages.startSceneChange) {
        m_stages.startSceneChange();
    }
    ActionManager::shared().update(dt);
    if (m_stages.advanceActions) {
        m_stages.advanceActions(dt);
    }
    Scheduler::shared().update(dt);
    advanceTransition(dt);
    if (m_stages.advanceTransition) {
        m_stages.advanceTransition(dt);
    }
    visitScenes();
    if (m_stages.visit) {
        m_stages.visit();
    }
    AutoreleasePool::shared().drain();
    ++m_frames;
    m_elapsed += dt;
}

// The pumps run after every round, even when animation is stopped and step does nothing.
void Director::runFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        step();
        runBetweenSteps();
    }
}

// Part frames round up: at 1/35 s, 0.1 s is 3.5 frames and runs 4 steps, while 2 s runs 70 even if
// the division lands slightly above.
void Director::runSeconds(double seconds)
{
    // A hair below a whole number of frames must not add a step.
    runFrames(static_cast<int>(std::ceil(seconds / m_interval - 1e-9)));
}

void Director::createView(float frameWidth, float frameHeight)
{
    m_frameSize = { frameWidth, frameHeight };
    m_hasView = true;
}

void Director::setDesignResolution(float width, float height)
{
    // Sizes that are not positive are ignored, as the scale divides by them.
    if (width > 0 && height > 0) {
        m_designSize = { width, height };
    }
}

// Show-all: one scale for both axes, the smaller one, with the picture centred (letter-boxed).
static float showAllScale(const Size& frame, const Size& design)
{
    return std::min(frame.width / design.width, frame.height / design.height);
}

float Director::frameToDesignScaleX() const { return showAllScale(m_frameSize, m_designSize); }

float Director::frameToDesignScaleY() const { return showAllScale(m_frameSize, m_designSize); }

// Removes the letter-box margin, undoes the scale and flips y. For a 1920x1080 frame and a 960x640
// design the scale is min(2, 1.6875) = 1.6875, the picture is 1620 wide and offX is 150, so pixel
// (150, 0) becomes (0, 640). Pixels in the margins give points outside the design area.
Point Director::convertFramePointToDesign(const Point& pixel) const
{
    const float s = showAllScale(m_frameSize, m_designSize);
    const float viewW = m_designSize.width * s;
    const float viewH = m_designSize.height * s;
    const float offX = (m_frameSize.width - viewW) / 2;
    const float offY = (m_frameSize.height - viewH) / 2;
    return { (pixel.x - offX) / s, m_designSize.height - (pixel.y - offY) / s };
}

int Director::addBetweenStepsPump(Pump pump)
{
    const int id = m_nextPumpId++;
    m_pumps.push_back({ id, std::move(pump) });
    return id;
}

void Director::removeBetweenStepsPump(int id)
{
    m_pumps.erase(std::remove_if(m_pumps.begin(), m_pumps.end(), [id](const PumpEntry& p) { return p.id == id; }),
        m_pumps.end());
}

void Director::runBetweenSteps()
{
    // Works on a copy so that a pump may add or remove pumps. One removed during the round still
    // runs this time; one added waits for the next round.
    const std::vector<PumpEntry> pumps = m_pumps;
    for (const PumpEntry& p : pumps) {
        p.pump();
    }
}

void Director::runWithScene(Scene* scene)
{
    if (m_running != nullptr) {
        ENGINE_WARN("runWithScene while a scene runs: treated as a replacement");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr) {
        ENGINE_WARN("replaceScene: null scene ignored");
        return;
    }
    // Retained before the old request is released, so asking for the same scene twice cannot lose
    // it.
    scene->retain();
    if (m_pending != nullptr) {
        m_pending->releaseLater();
    }
    m_pending = scene;
}

void Director::startSceneChange()
{
    // During a fade the request stays in m_pending and is looked at again each step.
    if (m_transition != nullptr || m_pending == nullptr) {
        return;
    }
    Scene* request = m_pending;
    m_pending = nullptr;
    auto* fade = dynamic_cast<TransitionFade*>(request);
    Scene* incoming = fade ? fade->incomingScene() : request;
    if (incoming == m_running || incoming == m_outgoing) {
        ENGINE_WARN("scene change to the scene already running ignored");
        request->releaseLater();
        return;
    }
    if (fade != nullptr) {
        m_transition = fade; // takes the request's reference
        m_outgoing = m_running;
        m_running = incoming;
        // The fade's reference went to m_transition, so the incoming scene needs one of its own
        // for m_running.
        m_running->retain();
        m_transitionElapsed = 0;
        m_running->enter();
        return;
    }
    Scene* outgoing = m_running;
    // Here m_running takes over the request's reference. It is set before the outgoing scene
    // exits, so runningScene() already gives the incoming scene in exit callbacks.
    m_running = incoming;
    if (outgoing != nullptr) {
        outgoing->exit();
        outgoing->cleanup();
    }
    incoming->enter();
    incoming->afterTransition();
    if (outgoing != nullptr) {
        outgoing->releaseLater();
    }
}

void Director::advanceTransition(double dt)
{
    if (m_transition == nullptr) {
        return;
    }
    m_transitionElapsed += dt;
    // The tolerance absorbs rounding in the sum: a 1 s fade at 1/35 s ends on its 35th step, not a
    // 36th.
    if (m_transitionElapsed + 1e-6 >= m_transition->duration()) {
        finishTransition();
    }
}

void Director::finishTransition()
{
    TransitionFade* fade = m_transition;
    Scene* outgoing = m_outgoing;
    m_outgoing = nullptr;
    if (outgoing != nullptr) {
        outgoing->exit();
        outgoing->cleanup();
    }
    // Cleared between the two callbacks: isInTransition() is still true while the outgoing scene
    // exits and false in afterTransition.
    m_transition = nullptr;
    if (m_running != nullptr) {
        m_running->afterTransition();
    }
    if (outgoing != nullptr) {
        outgoing->releaseLater();
    }
    fade->releaseLater();
}

void Director::visitScenes()
{
    // The outgoing scene is visited before the incoming one.
    if (m_outgoing != nullptr) {
        m_outgoing->visit();
    }
    if (m_running != nullptr) {
        m_running->visit();
    }
}

Director::TransitionState Director::transitionState() const
{
    TransitionState s;
    s.pending = m_pending;
    s.running = m_transition != nullptr;
    s.elapsed = m_transition ? m_transitionElapsed : 0;
    s.duration = m_transition ? m_transition->duration() : 0;
    s.outgoing = m_outgoing;
    s.incoming = m_transition ? m_running : nullptr;
    return s;
}

void Director::endScenes()
{
    if (m_pending != nullptr) {
        // A pending scene was never entered through this request, so it is released without exit
        // or cleanup.
        m_pending->releaseLater();
        m_pending = nullptr;
    }
    for (Scene** slot : { &m_outgoing, &m_running }) {
        // The slot is emptied first, so callbacks run by exit or cleanup no longer find this scene
        // through the director.
        Scene* scene = *slot;
        *slot = nullptr;
        if (scene != nullptr) {
            if (scene->isRunning()) {
                scene->exit();
            }
            scene->cleanup();
            scene->releaseLater();
        }
    }
    if (m_transition != nullptr) {
        m_transition->releaseLater();
        m_transition = nullptr;
    }
    m_transitionElapsed = 0;
}

void Director::reset()
{
    endScenes();
    m_interval = 1.0 / 35.0;
    m_animating = true;
    m_frames = 0;
    m_elapsed = 0;
    m_redraws = 0;
    m_hasView = false;
    m_frameSize = { 960, 640 };
    m_designSize = { 960, 640 };
    m_stages = Stages();
    // m_nextPumpId is not reset, so an id kept from before cannot remove a pump added later.
    m_pumps.clear();
}

} // namespace engine
