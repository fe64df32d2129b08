#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine

// The busy indicator: a spinner turning 360 degrees every 2 s at the screen's centre while the client
// waits for the server. The small form is one spinner (tag 1000, which a caller may move); the big form
// is a backing with a large spinner over it.
//
// A blocking indicator takes every touch at priority -1000 while it is in the running scene, so nothing
// below it (dialogs, notices, menus) hears one; a non-blocking one only shows the spinner.
//
// Time-out: after the given seconds the indicator ends itself silently: its scene's loadEnd when it is
// on a scene, else it just leaves its parent. No message is shown and the screen keeps its state, so a
// late answer is still handled. Removing the indicator earlier (loadEnd, a newer loadStart) takes the
// pending time-out with it.
class LoadingLayer : public engine::Layer
{
public:
    static constexpr int kSpinnerTag = 1000;
    static constexpr int kTouchPriority = -1000;
    static constexpr float kTurnSeconds = 2;
    static constexpr int kTimeOutActionTag = 1001;

    // The small and the big indicator; null when their pictures are missing.
    static LoadingLayer* node();
    static LoadingLayer* createBigLoading();

    LoadingLayer();
    ~LoadingLayer() override;
    const char* kindName() const override { return "LoadingLayer"; }

    // Blocks as told and ends itself after `seconds`; the second form moves the spinner (tag 1000)
    // there first. The form without arguments blocks and has no time-out.
    void startLoad(bool block, int seconds);
    void startLoad(bool block, int seconds, const engine::Point& point);
    void startLoad();

    bool isBlockTouches() const { return m_bBlockTouches; }
    // The turning sprite of either form.
    engine::Sprite* getSpinner() const { return m_pSpinner; }

    // Leaving purges the pictures nothing uses any more.
    void exit() override;

    // Takes every touch (registered only while blocking).
    bool touchBegan(engine::Touch* touch) override;

private:
    // The two forms; false when the form cannot be made.
    bool initSmall();
    bool initBig();
    void setBlockTouches(bool block);
    void onTimeOut();

    bool m_bBlockTouches = false;
    engine::Sprite* m_pSpinner = nullptr;
};
