#pragma once

#include "engine/Camera.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Touch;

// A node of the scene tree: a transform, children in drawing order, a life cycle, timers and actions.
//
// Ownership: a parent retains its children; a removed child is released through the pool, so a node
// removed inside its own callback (touch, action, timer, notification) stays valid until that callback
// and its caller return.
//
// Children are kept in drawing order: ascending z, then order of arrival. Reordering a child (or
// changing its z) counts as a new arrival, so it goes last among its new z.
//
// Life cycle. A node is "running" while it is part of the running scene. The hooks are virtual and every
// override calls its base (possibly a grand-base, skipping a step in between):
//   enter()            marks the node running, resumes its own timers and actions, then enters a
//                      snapshot of its children in child order (a child removed before its turn is
//                      skipped; a child added meanwhile was already entered by addChild).
//   afterTransition()  runs once the scene change that brought the node in has finished.
//   exit()             exits a snapshot of the children, then pauses the node's timers and actions and
//                      marks it not running.
//   cleanup()          stops the node's actions and timers, and its descendants'.
// Code an override runs after its base enter() runs after every descendant has entered.
// Adding a child to a running parent enters it at once (and runs its after-transition at once when the
// parent's has already run); removing a running child exits it at once.
//
// Timers scheduled and actions run on a node that is not running start paused, and begin when it enters.
//
// Transform to the parent: T(position) x [T(anchor in points) when the anchor is ignored for the
// position] x R(rotation, degrees clockwise) x S(scale x, y) x T(-anchor in points).
//
// Colour and opacity: every node has its own colour and opacity; the displayed value is the own value
// times the parent's displayed value when the parent cascades to this child. Cascading is off by
// default and can be switched per node (and per subclass, see cascadesOpacityTo()).
//
// While the tree is being visited it is busy: adding or removing children then is refused with an
// error line rather than breaking the walk.
class Node : public Ref
{
public:
    static Node* create();

    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- children
    // Keeps the child's own z and tag (a new node has z 0 and tag -1).
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // A snapshot in child order: safe to iterate while children are removed.
    std::vector<Node*> getChildren() const { return m_children; }
    // The live list, for walks that change nothing.
    const std::vector<Node*>& children() const { return m_children; }
    size_t childCount() const { return m_children.size(); }
    Node* firstChild() const { return m_children.empty() ? nullptr : m_children.front(); }
    Node* lastChild() const { return m_children.empty() ? nullptr : m_children.back(); }
    // The first direct child in child order with that tag, or null.
    Node* getChildByTag(int tag) const;
    // The first direct child with that name, or null.
    Node* getChildByName(const std::string& name) const;
    bool hasChild(const Node* child) const;

    // Removal: exit if running, clean-up if asked, detach, release through the pool. Without clean-up
    // the node's actions and timers stay, paused.
    void removeChild(Node* child, bool cleanup = true);
    // The first child in child order with that tag.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // New z for a child; it goes last among that z.
    void reorderChild(Node* child, int z);

    Node* getParent() const { return m_parent; }
    Node* getGrandparent() const { return m_parent ? m_parent->m_parent : nullptr; }

    // ---- identity
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    int getZOrder() const { return m_z; }
    // Re-sorts the node among its siblings as a new arrival.
    void setZOrder(int z);
    // Not retained.
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }
    // A short kind name for dumps ("Node", "Layer", "Sprite" ...).
    virtual const char* kindName() const { return "Node"; }
    // Extra "key=value" pairs for tree dumps (texture, text ...); empty for a plain node.
    virtual std::string debugDetails() const { return std::string(); }

    // ---- geometry
    const Point& getPosition() const { return m_position; }
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Point(m_position.x, y)); }
    const Point& getAnchorPoint() const { return m_anchor; }
    virtual void setAnchorPoint(const Point& anchor);
    Point getAnchorPointInPoints() const;
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);
    float getScale() const { return m_scaleX; } // the x scale when they differ
    virtual void setScale(float scale);
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees);
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }

    // The node's own rectangle in its local space: (0, 0, content size) for nodes.
    virtual Rect localContentRect() const;
    virtual AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    // Through every ancestor, whether or not the node is in a running scene.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Point convertToWorldSpace(const Point& local) const;
    Point convertToNodeSpace(const Point& world) const;
    // Relative to the anchor point.
    Point convertToWorldSpaceAR(const Point& local) const;
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The local content rectangle through the transform, axis-aligned, in the parent's space.
    Rect boundingBox() const;
    // The bounding box in world space.
    Rect worldBoundingBox() const;
    // Visible, and every ancestor visible.
    bool isVisibleWithAncestors() const;
    // Clipping: the window, in the node's own space, that its children are cut to (drawing and
    // touches). False when the node cuts nothing: plain nodes never do; scroll views, lists and
    // clipping widgets override it. The renderer and hit testing both read it.
    virtual bool clipWindow(Rect& local) const
    {
        (void)local;
        return false;
    }
    // Whether this node clips and the world point lies outside its window.
    bool clipsAway(const Point& world) const;
    // Whether some ancestor clips the world point away, so that the node takes no touch there.
    bool isClippedAt(const Point& world) const;

    // ---- life cycle
    bool isRunning() const { return m_running; }
    virtual void enter();
    virtual void afterTransition();
    virtual void exit();
    virtual void cleanup();

    // ---- drawing (recorded, never rasterised)
    // Walks the node and its children in drawing order: children with z < 0, the node's draw(), the
    // rest. A hidden node is skipped with its subtree.
    virtual void visit();
    virtual void draw() { }
    // Depth of visits in progress (the tree is busy while it is above 0).
    static int visitDepth();

    // ---- colour and opacity
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& color);
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t opacity);
    Color3B getDisplayedColor() const;
    uint8_t getDisplayedOpacity() const;
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    // Whether this node's displayed value reaches that child; subclasses narrow it (a menu item only to
    // its pictures).
    virtual bool cascadesColorTo(const Node* child) const;
    virtual bool cascadesOpacityTo(const Node* child) const;
    // Sets both switches on the node and all its descendants.
    static void setCascadeRecursively(Node* node, bool on);

    // ---- camera (recorded only)
    const Camera& getCamera() const { return m_camera; }
    void setCameraEye(float x, float y, float z);

    // ---- timers (the shared scheduler, with this node as target)
    void schedule(SEL_SCHEDULE callback, float interval = 0, unsigned int repeat = Scheduler::kRepeatForever,
        float delay = 0);
    void scheduleOnce(SEL_SCHEDULE callback, float delay);
    void unschedule(SEL_SCHEDULE callback);
    bool isScheduled(SEL_SCHEDULE callback) const;
    void unscheduleAllTimers();
    // Per-frame update(dt).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // ---- actions (the shared action manager, with this node as target)
    // Returns the action (now held by the action manager).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Pause and resume this node's own timers and actions.
    void pauseTimersAndActions();
    void resumeTimersAndActions();

protected:
    // Puts the child in child order as a new arrival at that z.
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Refuses (with an error line) a change to the children while the tree is being visited.
    bool refuseWhileVisiting(const char* what) const;

    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    bool m_visible = true;
    bool m_ignoreAnchor = false;

private:
    std::vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_tag = -1;
    int m_z = 0;
    uint64_t m_arrival = 0;
    std::string m_name;
    void* m_userData = nullptr;
    bool m_running = false;
    bool m_afterTransitionDone = false;

    Color3B m_color;
    uint8_t m_opacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;
    Camera m_camera;
};

} // namespace engine
