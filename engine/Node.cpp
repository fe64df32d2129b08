/*
 * Keeps a tree of nodes in step with the shared scheduler and action manager. Adding or removing a
 * child updates its parent link, reference count and place in the sorted list, and drives the
 * enter and exit hooks, which resume or pause timers and actions. Drawing, clipping, transforms
 * and displayed colours are worked out on demand by walking the tree, so no cached value has to be
 * refreshed after a change. A process-wide visit counter blocks changes to child lists while a
 * walk is in progress.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {
    // Arrival numbers order children of equal z; one counter for the process keeps them unique.
    uint64_t g_nextArrival = 1;
    // Shared by all trees: a visit to one of them blocks child changes in the others too.
    int g_visitDepth = 0;

    // Counts a visit for as long as it is in scope, so the depth is restored however visit() is
    // left.
    struct VisitGuard
    {
        VisitGuard() { ++g_visitDepth; }
        ~VisitGuard() { --g_visitDepth; }
    };
} // namespace

Node* Node::create()
{
    Node* node = new Node();
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node()
{
    // Both managers are keyed by this address, so they must drop it before the object is gone.
    ActionManager::shared().forgetTarget(this);
    Scheduler::shared().unscheduleAll(this);
    for (Node* child : m_children) {
        // A child retained elsewhere can outlive this node and must not keep a dangling parent.
        child->m_parent = nullptr;
        child->releaseLater();
    }
    m_children.clear();
}

int Node::visitDepth()
{
    return g_visitDepth;
}

bool Node::refuseWhileVisiting(const char* what) const
{
    if (g_visitDepth == 0) {
        return false;
    }
    ENGINE_ERROR("%s refused: the tree is being visited", what);
    return true;
}

// ---------------------------------------------------------------- children

void Node::insertChild(Node* child, int z)
{
    child->m_z = z;
    child->m_arrival = g_nextArrival++;
    // Last among its z: before the first child with a greater z.
    auto pos = std::upper_bound(
        m_children.begin(), m_children.end(), z, [](int value, const Node* n) { return value < n->m_z; });
    // With z values -1, 0, 0, 2, a new child of z 0 goes in at index 3, just before the 2.
    m_children.insert(pos, child);
}

void Node::addChild(Node* child)
{
    addChild(child, child ? child->m_z : 0, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int z)
{
    addChild(child, z, child ? child->m_tag : -1);
}

void Node::addChild(Node* child, int z, int tag)
{
    if (child == nullptr) {
        ENGINE_WARN("addChild: null child ignored");
        return;
    }
    // A node is not moved between parents implicitly; the caller has to remove it from the old one
    // first.
    if (child->m_parent != nullptr) {
        ENGINE_ERROR("addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        ENGINE_ERROR("addChild: a node cannot be its own child");
        return;
    }
    if (refuseWhileVisiting("addChild")) {
        return;
    }
    // The parent's own reference, given back by releaseLater() in detachChild() or the destructor.
    child->retain();
    child->m_tag = tag;
    // Link, tag and list position are set before enter(), so the child's hook can already look up
    // its parent and siblings.
    child->m_parent = this;
    insertChild(child, z);
    if (m_running) {
        child->enter();
        // The child may have been removed again inside its own enter.
        if (m_afterTransitionDone && child->m_parent == this && child->m_running) {
            child->afterTransition();
        }
    }
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : m_children) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

bool Node::hasChild(const Node* child) const
{
    return child != nullptr && child->m_parent == this;
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Exit and clean-up run while the child is still attached, so its overrides can still reach
    // the parent.
    if (child->m_running) {
        child->exit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // exit() may have moved things around: find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // If a hook already removed the child, it is not found here and is not released a second time.
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->releaseLater();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    // The parent check comes before the busy check, so asking for a node that is not a child here
    // logs nothing.
    if (child == nullptr || child->m_parent != this || refuseWhileVisiting("removeChild")) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup)
{
    if (refuseWhileVisiting("removeAllChildren")) {
        return;
    }
    // detachChild() erases from m_children, which would invalidate a loop over the live list.
    const std::vector<Node*> snapshot = m_children;
    for (Node* child : snapshot) {
        // An earlier child's exit hook may have removed this one already.
        if (child->m_parent == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::reorderChild(Node* child, int z)
{
    if (child == nullptr || child->m_parent != this || refuseWhileVisiting("reorderChild")) {
        return;
    }
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    // The list entry only moves, so the reference count stays the same and no life cycle hook
    // runs.
    m_children.erase(it);
    insertChild(child, z);
}

void Node::setZOrder(int z)
{
    if (m_parent != nullptr) {
        // The parent has to re-sort its list; writing m_z alone would break the order that
        // insertChild() and visit() rely on. If the parent refuses because of a visit, z keeps its
        // old value.
        m_parent->reorderChild(this, z);
    } else {
        m_z = z;
    }
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Point& position)
{
    m_position = position;
}

void Node::setAnchorPoint(const Point& anchor)
{
    m_anchor = anchor;
}

Point Node::getAnchorPointInPoints() const
{
    return { m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height };
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
}

void Node::setScale(float scale)
{
    m_scaleX = scale;
    m_scaleY = scale;
}

void Node::setScaleX(float scale)
{
    m_scaleX = scale;
}

void Node::setScaleY(float scale)
{
    m_scaleY = scale;
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
}

void Node::setVisible(bool visible)
{
    m_visible = visible;
}

Rect Node::localContentRect() const
{
    return { 0, 0, m_contentSize.width, m_contentSize.height };
}

AffineTransform Node::nodeToParentTransform() const
{
    const Point anchor = getAnchorPointInPoints();
    float x = m_position.x;
    float y = m_position.y;
    // Makes the position mean the lower corner of the content instead of its anchor. For size 100
    // x 50, anchor (0.5, 0.5) and position (10, 20), the translation is (60, 45), and the final
    // shift by (-50, -25) brings the unrotated, unscaled corner back to (10, 20).
    if (m_ignoreAnchor) {
        x += anchor.x;
        y += anchor.y;
    }
    AffineTransform t = AffineTransform::translation(x, y);
    // Rotation and scale sit between the two translations, so both pivot on the anchor point.
    // Steps that would be the identity are skipped.
    if (m_rotation != 0) {
        t = t.concat(AffineTransform::rotationDegrees(m_rotation));
    }
    if (m_scaleX != 1 || m_scaleY != 1) {
        t = t.concat(AffineTransform::scale(m_scaleX, m_scaleY));
    }
    if (anchor.x != 0 || anchor.y != 0) {
        t = t.concat(AffineTransform::translation(-anchor.x, -anchor.y));
    }
    return t;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        // Each ancestor goes on the left, so a point passes through the node's own transform first
        // and the root's last.
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

Point Node::convertToWorldSpace(const Point& local) const
{
    return nodeToWorldTransform().apply(local);
}

Point Node::convertToNodeSpace(const Point& world) const
{
    return worldToNodeTransform().apply(world);
}

Point Node::convertToWorldSpaceAR(const Point& local) const
{
    // The caller's (0, 0) means the anchor point, so the anchor is added before leaving local
    // space, and convertToNodeSpaceAR() subtracts it after entering.
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Point Node::convertToNodeSpaceAR(const Point& world) const
{
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const
{
    // A null touch gives a default point instead of a conversion.
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(localContentRect());
}

Rect Node::worldBoundingBox() const
{
    return nodeToWorldTransform().apply(localContentRect());
}

bool Node::isVisibleWithAncestors() const
{
    for (const Node* n = this; n != nullptr; n = n->m_parent) {
        if (!n->m_visible) {
            return false;
        }
    }
    return true;
}

bool Node::clipsAway(const Point& world) const
{
    Rect window;
    // The window is read only after clipWindow() returns true; a node that cuts nothing also skips
    // the matrix inversion.
    return clipWindow(window) && !window.containsPoint(convertToNodeSpace(world));
}

bool Node::isClippedAt(const Point& world) const
{
    // Starts at the parent because a node's window cuts its children, not the node itself.
    for (const Node* n = m_parent; n != nullptr; n = n->m_parent) {
        if (n->clipsAway(world)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- life cycle

void Node::enter()
{
    // Set before the children enter, so a child added from one of their hooks is entered at once
    // by addChild().
    m_running = true;
    Scheduler::shared().resumeTarget(this);
    ActionManager::shared().resumeTarget(this);
    const std::vector<Node*> snapshot = m_children;
    for (Node* child : snapshot) {
        // The running check keeps a child that has already been entered from being entered twice.
        if (child->m_parent == this && !child->m_running) {
            child->enter();
        }
    }
}

void Node::afterTransition()
{
    // Set before the loop, so a child added by a hook during it gets its own call from addChild().
    // It is not in the snapshot and so is not called again.
    m_afterTransitionDone = true;
    const std::vector<Node*> snapshot = m_children;
    for (Node* child : snapshot) {
        if (child->m_parent == this && child->m_running) {
            child->afterTransition();
        }
    }
}

void Node::exit()
{
    // The reverse of enter(): children leave first, while this node is still marked running and
    // its timers are not yet paused.
    const std::vector<Node*> snapshot = m_children;
    for (Node* child : snapshot) {
        if (child->m_parent == this && child->m_running) {
            child->exit();
        }
    }
    Scheduler::shared().pauseTarget(this);
    ActionManager::shared().pauseTarget(this);
    m_running = false;
    // Cleared so that children added after the next enter() wait for a new afterTransition().
    m_afterTransitionDone = false;
}

void Node::cleanup()
{
    // Does not look at m_running, so a subtree outside the running scene is cleaned as well.
    stopAllActions();
    unscheduleAllTimers();
    const std::vector<Node*> snapshot = m_children;
    for (Node* child : snapshot) {
        child->cleanup();
    }
}

// ---------------------------------------------------------------- drawing

void Node::visit()
{
    if (!m_visible) {
        return;
    }
    // Held through draw() and all the children; nested visits raise the depth further, and it
    // returns to 0 when the outermost one ends.
    VisitGuard busy;
    size_t i = 0;
    // Relies on the ascending order. With z values -2, -1, 0, 3, the first two are visited, then
    // this node draws, and the second loop carries on from index 2.
    for (; i < m_children.size() && m_children[i]->m_z < 0; ++i) {
        m_children[i]->visit();
    }
    draw();
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit();
    }
}

// ---------------------------------------------------------------- colour and opacity

void Node::setColor(const Color3B& color)
{
    m_color = color;
}

void Node::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
}

bool Node::cascadesColorTo(const Node* child) const
{
    (void)child;
    return m_cascadeColor;
}

bool Node::cascadesOpacityTo(const Node* child) const
{
    (void)child;
    return m_cascadeOpacity;
}

Color3B Node::getDisplayedColor() const
{
    // Recursion stops at the first parent that does not cascade, so colours above it have no
    // effect.
    if (m_parent == nullptr || !m_parent->cascadesColorTo(this)) {
        return m_color;
    }
    const Color3B p = m_parent->getDisplayedColor();
    // Integer arithmetic rounds down: a channel of 200 under a parent value of 128 gives 25600 /
    // 255 = 100, while 255 leaves it unchanged.
    return { static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
        static_cast<uint8_t>(m_color.b * p.b / 255) };
}

uint8_t Node::getDisplayedOpacity() const
{
    if (m_parent == nullptr || !m_parent->cascadesOpacityTo(this)) {
        return m_opacity;
    }
    // Each level multiplies again: 128 under a displayed 128 gives 16384 / 255 = 64.
    return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

void Node::setCascadeRecursively(Node* node, bool on)
{
    if (node == nullptr) {
        return;
    }
    node->setCascadeColorEnabled(on);
    node->setCascadeOpacityEnabled(on);
    // Children added later are not covered and keep their own switches.
    for (Node* child : node->m_children) {
        setCascadeRecursively(child, on);
    }
}

void Node::setCameraEye(float x, float y, float z)
{
    m_camera.eyeX = x;
    m_camera.eyeY = y;
    m_camera.eyeZ = z;
}

// ---------------------------------------------------------------- timers

void Node::schedule(SEL_SCHEDULE callback, float interval, unsigned int repeat, float delay)
{
    // The last argument asks for a paused start when the node is not running; enter() resumes it
    // later.
    Scheduler::shared().schedule(this, callback, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE callback, float delay)
{
    Scheduler::shared().scheduleOnce(this, callback, delay, !m_running);
}

void Node::unschedule(SEL_SCHEDULE callback)
{
    Scheduler::shared().unschedule(this, callback);
}

bool Node::isScheduled(SEL_SCHEDULE callback) const
{
    // The scheduler takes a non-const target, though this is only a query.
    return Scheduler::shared().isScheduled(const_cast<Node*>(this), callback);
}

void Node::unscheduleAllTimers()
{
    Scheduler::shared().unscheduleAll(this);
}

void Node::scheduleUpdate()
{
    // Although it names Node::update, the call is virtual, so a subclass override is what runs
    // each frame.
    Scheduler::shared().scheduleUpdate(this, schedule_selector(Node::update), !m_running);
}

void Node::unscheduleUpdate()
{
    Scheduler::shared().unscheduleUpdate(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action)
{
    if (action == nullptr) {
        return nullptr;
    }
    // Starts paused outside the running scene, as timers do.
    ActionManager::shared().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    ActionManager::shared().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // An action that belongs to another node is left running.
    if (action != nullptr && action->getTarget() == this) {
        ActionManager::shared().removeAction(action);
    }
}

void Node::stopActionByTag(int tag)
{
    ActionManager::shared().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return ActionManager::shared().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const
{
    return ActionManager::shared().numberOfRunningActions(this);
}

void Node::pauseTimersAndActions()
{
    // Neither the children nor m_running is touched. The pause does not outlast a later enter(),
    // which resumes both managers for this node.
    Scheduler::shared().pauseTarget(this);
    ActionManager::shared().pauseTarget(this);
}

void Node::resumeTimersAndActions()
{
    Scheduler::shared().resumeTarget(this);
    ActionManager::shared().resumeTarget(this);
}

} // namespace engine
