/*
 * Ties a touch handler's registration to the node's running state, with m_registered deciding
 * whether a new priority reaches the dispatcher at once or waits for the next enter.
 */
#include "engine/SwallowingTouchNode.h"

#include "engine/TouchDispatcher.h"

namespace engine {

// Covers a node destroyed without exit.
SwallowingTouchNode::~SwallowingTouchNode() { TouchDispatcher::shared().removeHandler(this); }

void SwallowingTouchNode::setTouchPriority(int priority)
{
    m_priority = priority;
    if (m_registered) {
        TouchDispatcher::shared().setPriority(this, priority);
    }
}

void SwallowingTouchNode::enter()
{
    Node::enter();
    TouchDispatcher::shared().addHandler(this, m_priority, true);
    m_registered = true;
}

void SwallowingTouchNode::removeTouchHandler()
{
    TouchDispatcher::shared().removeHandler(this);
    m_registered = false;
}

void SwallowingTouchNode::exit()
{
    removeTouchHandler();
    Node::exit();
}

} // namespace engine
