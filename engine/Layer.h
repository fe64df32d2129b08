#pragma once

#include "engine/Node.h"
#include "engine/TouchHandler.h"

namespace engine {

struct Acceleration;

// A full-screen node that can take touches and accelerometer samples: the size of the visible area,
// anchored at its centre with the anchor ignored for its position.
//
// Touches: off by default; priority 0, swallowing. While touch is enabled, the layer registers with the
// touch dispatcher on enter (before its children enter, so a child layer of the same priority is served
// first) and unregisters on exit. Switching touch on or off while running adds or removes the handler
// at the current priority; changing the priority or the swallowing while registered re-registers,
// keeping the touches the layer holds. Losing the handler mid-touch (exit, switched off) cancels those
// touches (touchCancelled), as the touch dispatcher describes.
// The registration step is registerTouchHandler(): a list registers without swallowing, a subclass may
// skip it.
//
// Accelerometer: enabling puts the layer in the delivery list; samples reach it only while it runs,
// and the switch survives exit.
class Layer : public Node, public TouchHandler
{
public:
    static Layer* create();

    Layer();
    ~Layer() override;
    const char* kindName() const override { return "Layer"; }

    void enter() override;
    void exit() override;

    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return m_touchPriority; }
    void setTouchPriority(int priority);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setSwallowsTouches(bool swallows);
    // Whether the layer's handler is currently registered.
    bool isTouchRegistered() const { return m_touchRegistered; }

    // TouchHandler; the default claims nothing.
    bool touchBegan(Touch* touch) override;

    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }
    void setAccelerometerEnabled(bool enabled);
    virtual void accelerated(const Acceleration& sample) { (void)sample; }

protected:
    // Registers this layer with the dispatcher at its priority and swallowing; override to register
    // differently or not at all.
    virtual void registerTouchHandler();
    void unregisterTouchHandler();
    // For registerTouchHandler() overrides that register themselves.
    void markTouchRegistered(bool registered) { m_touchRegistered = registered; }

private:
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = true;
    bool m_touchRegistered = false;
    bool m_accelerometerEnabled = false;
};

} // namespace engine
