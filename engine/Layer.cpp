/*
 * Ties a node's time on stage to the shared touch dispatcher and accelerometer. One flag holds
 * whether touch is wanted and another whether the handler is registered; enter(), exit() and the
 * setters bring the second in line with the first. Touch settings changed while the layer is not
 * registered are just stored and are used at the next registration.
 */
#include "engine/Layer.h"

#include "engine/Accelerometer.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    layer->autorelease();
    return layer;
}

Layer::Layer()
{
    m_anchor = Point(0.5f, 0.5f);
    m_ignoreAnchor = true;
    m_contentSize = Director::shared().visibleSize();
}

Layer::~Layer()
{
    // Both shared objects are handed a plain pointer to this layer, so it must be taken out before
    // the memory goes.
    TouchDispatcher::shared().removeHandler(this);
    Accelerometer::shared().removeLayer(this);
}

void Layer::enter()
{
    if (m_touchEnabled) {
        registerTouchHandler();
    }
    Node::enter();
}

void Layer::exit()
{
    // Runs even when touch is off, so the dispatcher may be asked to remove a layer it does not
    // hold.
    unregisterTouchHandler();
    Node::exit();
}

void Layer::registerTouchHandler()
{
    TouchDispatcher::shared().addHandler(this, m_touchPriority, m_swallowsTouches);
    m_touchRegistered = true;
}

void Layer::unregisterTouchHandler()
{
    TouchDispatcher::shared().removeHandler(this);
    m_touchRegistered = false;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerTouchHandler();
    } else {
        unregisterTouchHandler();
    }
}

void Layer::setTouchPriority(int priority)
{
    if (priority == m_touchPriority) {
        return;
    }
    m_touchPriority = priority;
    // Tests the registration and not the enabled flag, since an override of registerTouchHandler()
    // may have skipped registering.
    if (m_touchRegistered) {
        TouchDispatcher::shared().setPriority(this, priority);
    }
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallows == m_swallowsTouches) {
        return;
    }
    m_swallowsTouches = swallows;
    if (m_touchRegistered) {
        // Registering again keeps the touches the layer holds.
        registerTouchHandler();
    }
}

bool Layer::touchBegan(Touch* touch)
{
    (void)touch;
    return false;
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == m_accelerometerEnabled) {
        return;
    }
    m_accelerometerEnabled = enabled;
    // Unlike touch, this takes effect at once, whether or not the layer is running.
    if (enabled) {
        Accelerometer::shared().addLayer(this);
    } else {
        Accelerometer::shared().removeLayer(this);
    }
}

} // namespace engine
