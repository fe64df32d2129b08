/*
 * Scrolls a container node behind a clipped viewport by changing the container's position.
 * touchBegan starts tracking a finger, touchMoved turns one finger into offset changes and two
 * into zoom, and touchEnded leaves the last drag step to deaccelerateScrolling, which ends in
 * relocateContainer pulling the container back within its limits. The touch handlers also run
 * checkListHead and checkListRoot, which start a load once the container is pulled far enough.
 * m_loading stops the glide during a load; the release methods clear it and start the bounce back.
 * m_container is null until setContainer runs, so initWithViewSize must come before other use.
 */
#include "widgets/EListView.h"

#include <algorithm>
#include <cmath>

#include "data/Notifications.h"
#include "engine/Application.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Make.h"
#include "engine/NotificationCenter.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/ScissorStack.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "framework/ViewManager.h"

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Touch;

namespace {

constexpr const char* kArrowPicture = "pic/GY_jiantou.png";
constexpr const char* kSpinnerPicture = "pic/loading.png";
// The share of the view size by which a bouncing container may pass its limits.
constexpr float kInsetShare = 0.2f;
// A drag must pass 7/160 inch before it moves the content.
constexpr float kMinimumDragInches = 7.0f / 160.0f;
// A container this far inside the view on every side takes no drag steps.
constexpr float kInsideMargin = 110;

// A picture sprite; an empty sprite when the picture is missing, so the gesture still works.
engine::Sprite* makePicture(const char* file)
{
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

} // namespace

EListView* EListView::create()
{
    return create(Size(200, 200), nullptr);
}

EListView* EListView::create(const Size& size, Node* container)
{
    return engine::makeWith<EListView>(&EListView::initWithViewSize, size, container);
}

EListView::EListView() = default;

// Gives back the retains taken in touchBegan and setContainer. The container is still null if
// initWithViewSize never ran.
EListView::~EListView()
{
    forgetTouches();
    if (m_container != nullptr) {
        m_container->release();
    }
}

bool EListView::initWithViewSize(const Size& size, Node* container)
{
    Layer::setTouchEnabled(true);
    m_touches.clear();
    m_bounce = true;
    m_clip = true;
    m_direction = kEListViewDirectionBoth;
    // The container must exist before the next line positions it. setContainer applies the view
    // size held so far, and setViewSize below then works out the limits for the requested one.
    setContainer(container);
    m_container->setPosition(Point(0, 0));
    setViewSize(size);
    return true;
}

void EListView::registerTouchHandler()
{
    engine::TouchDispatcher::shared().addHandler(this, getTouchPriority(), false);
    markTouchRegistered(true);
}

void EListView::enter()
{
    Layer::enter();
    auto& centre = engine::NotificationCenter::shared();
    // Observers live from enter to exit, so a release notification reaches a list only between the
    // two.
    centre.addObserver(
        this, callfuncO_selector(EListView::onRootReleaseNotice), notify::LIST_ROOT_RELEASE_NOTIFICATION);
    centre.addObserver(
        this, callfuncO_selector(EListView::onHeadReleaseNotice), notify::LIST_HEAD_RELEASE_NOTIFICATION);
}

void EListView::exit()
{
    engine::NotificationCenter::shared().removeAllObservers(this);
    ViewManager::GetInstance()->clearResource();
    Layer::exit();
}

// The notification's object is not looked at, so each list that is entered reacts;
// releaseListHeadLoading returns at once where no head load is running.
void EListView::onHeadReleaseNotice(engine::Ref*)
{
    releaseListHeadLoading();
}

void EListView::onRootReleaseNotice(engine::Ref*)
{
    releaseListRootLoading();
}

void EListView::setContainer(Node* container)
{
    if (container == nullptr) {
        container = Node::create();
    }
    // Retained before the children are removed, so that passing the current container again does
    // not destroy it on the way.
    container->retain();
    Node::removeAllChildren(true);
    if (m_container != nullptr) {
        m_container->release();
    }
    m_container = container;
    m_container->setIgnoreAnchorPointForPosition(false);
    m_container->setAnchorPoint(Point(0, 0));
    Node::addChild(m_container);
    // The size is unchanged, but the limits depend on the new container's size and scale.
    setViewSize(m_viewSize);
}

void EListView::setViewSize(const Size& size)
{
    m_viewSize = size;
    // The base class call sizes the view itself; the override in this class would resize the
    // container instead.
    Node::setContentSize(size);
    updateInsets();
}

void EListView::setContentSize(const Size& size)
{
    // Before setContainer has run there is nothing to resize, and the value is dropped.
    if (m_container == nullptr) {
        return;
    }
    m_container->setContentSize(size);
    updateInsets();
}

const Size& EListView::getContentSize() const
{
    return m_container->getContentSize();
}

// Stores how far the container may pass its limits. A 200 x 200 view over 200 x 500 content at
// scale 1 allows offsets from (0, -300) to (0, 0), so the insets become (-40, -340) and (40, 40).
// deaccelerateScrolling compares against these stored values, which go stale when the view size,
// content size or scale changes.
void EListView::updateInsets()
{
    if (m_container == nullptr) {
        return;
    }
    const Point max = maxContainerOffset();
    const Point min = minContainerOffset();
    m_maxInset = Point(max.x + m_viewSize.width * kInsetShare, max.y + m_viewSize.height * kInsetShare);
    m_minInset = Point(min.x - m_viewSize.width * kInsetShare, min.y - m_viewSize.height * kInsetShare);
}

// Content smaller than the view gives a positive value, above the maximum of 0: a view of 200 over
// content of 120 gives 80. relocateContainer settles that case differently on each axis.
Point EListView::minContainerOffset() const
{
    const Size& content = m_container->getContentSize();
    return Point(m_viewSize.width - content.width * m_container->getScaleX(),
        m_viewSize.height - content.height * m_container->getScaleY());
}

void EListView::addChild(Node* child)
{
    addChild(child, child != nullptr ? child->getZOrder() : 0);
}

void EListView::addChild(Node* child, int z)
{
    addChild(child, z, child != nullptr ? child->getTag() : -1);
}

void EListView::addChild(Node* child, int z, int tag)
{
    if (child == nullptr) {
        return;
    }
    child->setIgnoreAnchorPointForPosition(false);
    child->setAnchorPoint(Point(0, 0));
    // The container itself has to go to the base class; the other branch would add it to itself.
    if (child == m_container) {
        Node::addChild(child, z, tag);
    } else {
        m_container->addChild(child, z, tag);
    }
}

Point EListView::getContentOffset() const
{
    return m_container->getPosition();
}

void EListView::notifyScroll()
{
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
}

// An immediate move first stops a running animation, which would otherwise overwrite the position
// on its next frame. The listener is told after the position is set, so it reads the new offset.
void EListView::setContentOffset(const Point& offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    stopOffsetAnimation();
    m_container->setPosition(offset);
    notifyScroll();
}

// Starts from the present position, so a call during a running move heads for the new target from
// where the container is, with the clock reset. Zero or negative seconds move at once, which also
// keeps animateOffset from dividing by zero.
void EListView::setContentOffsetInDuration(const Point& offset, float seconds)
{
    if (seconds <= 0) {
        setContentOffset(offset, false);
        return;
    }
    m_animFrom = m_container->getPosition();
    m_animTo = offset;
    m_animDuration = seconds;
    m_animElapsed = 0;
    m_animating = true;
    schedule(schedule_selector(EListView::animateOffset));
}

void EListView::animateOffset(float dt)
{
    m_animElapsed += dt;
    // Capped at 1 so that a long frame cannot overshoot: a first frame of 0.2 s in a 0.15 s move
    // gives t = 1 and lands on m_animTo.
    const float t = std::min(1.0f, m_animElapsed / m_animDuration);
    m_container->setPosition(m_animFrom + (m_animTo - m_animFrom) * t);
    // Stopped before the listener is told, so an animated move begun inside scrollViewDidScroll is
    // not cancelled here.
    if (t >= 1) {
        stopOffsetAnimation();
    }
    notifyScroll();
}

void EListView::stopOffsetAnimation()
{
    if (m_animating) {
        m_animating = false;
        unschedule(schedule_selector(EListView::animateOffset));
    }
}

void EListView::setZoomScale(float scale)
{
    setZoomScale(scale, false);
}

void EListView::setZoomScale(float scale, bool animated)
{
    // Both limits start at 1, and while they stay there each request comes out as 1.
    scale = std::max(m_minScale, std::min(m_maxScale, scale));
    if (animated) {
        m_container->runAction(engine::ScaleTo::create(kBounceSeconds, scale));
    } else {
        m_container->setScale(scale);
        updateInsets();
    }
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidZoom(this);
    }
}

float EListView::getZoomScale() const
{
    return m_container->getScale();
}

bool EListView::isNodeVisible(const Node* node) const
{
    if (node == nullptr) {
        return false;
    }
    // Turns the viewport into container coordinates. With offset (0, -300), scale 1 and a 200 x
    // 200 view the visible part is (0, 300, 200, 200). A scale of 0 is replaced by 1 to avoid
    // dividing by zero.
    const Point offset = getContentOffset();
    const float scale = getZoomScale() != 0 ? getZoomScale() : 1;
    const Rect visible(-offset.x / scale, -offset.y / scale, m_viewSize.width / scale, m_viewSize.height / scale);
    return visible.intersects(node->boundingBox());
}

// Reaches the container and its direct children only. The glide and the offset animation are
// scheduled on the view itself, not on these nodes.
void EListView::pause()
{
    m_container->pauseTimersAndActions();
    for (Node* child : m_container->children()) {
        child->pauseTimersAndActions();
    }
}

void EListView::resume()
{
    for (Node* child : m_container->children()) {
        child->resumeTimersAndActions();
    }
    m_container->resumeTimersAndActions();
}

void EListView::registeDeaccelerateScrolling()
{
    schedule(schedule_selector(EListView::deaccelerateScrolling));
}

void EListView::unregisteDeaccelerateScrolling()
{
    unschedule(schedule_selector(EListView::deaccelerateScrolling));
}

bool EListView::isDeaccelerating() const
{
    return isScheduled(schedule_selector(EListView::deaccelerateScrolling));
}

// One step of the glide: moves by m_scrollDistance, then halves it. A last drag step of 16 points
// moves the list by 16, 8, 4 and 2, and ends there because the halved step is down to 1. Reaching
// an inset on either axis ends it sooner. Both endings go through relocateContainer.
void EListView::deaccelerateScrolling(float)
{
    // A load or a new finger now decides the position, so the glide ends without a bounce.
    if (m_loading || m_dragging) {
        unregisteDeaccelerateScrolling();
        return;
    }
    const Point position = m_container->getPosition() + m_scrollDistance;
    m_scrollDistance = m_scrollDistance * 0.5f;
    setContentOffset(position, false);
    if ((std::fabs(m_scrollDistance.x) <= 1.0f && std::fabs(m_scrollDistance.y) <= 1.0f)
        || position.x <= m_minInset.x || position.x >= m_maxInset.x || position.y <= m_minInset.y
        || position.y >= m_maxInset.y) {
        unregisteDeaccelerateScrolling();
        relocateContainer();
    }
}

// Clamps only the axes the direction allows and animates there if that changes anything. In a 200
// point view, content 120 wide has a minimum of 80 and a maximum of 0 and ends at x = 0, while
// content 120 high ends at y = 80, its top edge at 200.
void EListView::relocateContainer()
{
    const Point old = m_container->getPosition();
    const Point min = minContainerOffset();
    const Point max = maxContainerOffset();
    Point target = old;
    if (m_direction == kEListViewDirectionHorizontal || m_direction == kEListViewDirectionBoth) {
        // The maximum wins, so content narrower than the view sits at the left.
        target.x = std::min(std::max(target.x, min.x), max.x);
    }
    if (m_direction == kEListViewDirectionVertical || m_direction == kEListViewDirectionBoth) {
        // The minimum wins, so content shorter than the view sits at the top.
        target.y = std::max(std::min(target.y, max.y), min.y);
    }
    if (target != old) {
        setContentOffset(target, true);
    }
}

void EListView::forgetTouches()
{
    for (Touch* touch : m_touches) {
        touch->release();
    }
    m_touches.clear();
}

bool EListView::isTracked(const Touch* touch) const
{
    return std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
}

void EListView::setTouchEnabled(bool enabled)
{
    Layer::setTouchEnabled(enabled);
    if (!enabled) {
        // Later events of the forgotten touches fail isTracked and are ignored, so switching off
        // in the middle of a drag leaves no half-finished state.
        m_dragging = false;
        m_touchMoved = false;
        forgetTouches();
    }
}

Rect EListView::viewScreenRect() const
{
    return nodeToWorldTransform().apply(Rect(0, 0, m_viewSize.width, m_viewSize.height));
}

// Converts the inch threshold into design points. At 160 dpi with a scale of 1 it is 7 points; at
// 320 dpi with a frame-to-design scale of 0.5 it is 14 pixels at 2 pixels per point, again 7. An
// unknown dpi counts as 160.
float EListView::minimumDragPoints()
{
    const engine::Application* app = engine::Application::current();
    const float dpi = app != nullptr && app->dpi() > 0 ? float(app->dpi()) : 160.0f;
    const engine::Director& director = engine::Director::shared();
    // Points to pixels: the inverse of the frame-to-design scale on each axis.
    const float sx = director.frameToDesignScaleX();
    const float sy = director.frameToDesignScaleY();
    const float pixelsPerPoint = ((sx > 0 ? 1 / sx : 1) + (sy > 0 ? 1 / sy : 1)) / 2;
    return kMinimumDragInches * dpi / pixelsPerPoint;
}

bool EListView::touchBegan(Touch* touch)
{
    // With three touches tracked another is refused, and so is a further finger once a drag has
    // moved the content; a pinch must therefore begin before that.
    if (!isVisible() || m_touches.size() > 2 || m_touchMoved || !viewScreenRect().containsPoint(touch->getLocation())) {
        return false;
    }
    if (!isTracked(touch)) {
        touch->retain();
        m_touches.push_back(touch);
    }
    if (m_touches.size() == 1) {
        m_touchPoint = convertTouchToNodeSpace(touch);
        m_touchMoved = false;
        // This also ends a glide still running: deaccelerateScrolling sees the flag on its next
        // tick and unregisters itself.
        m_dragging = true;
        m_scrollDistance = Point(0, 0);
        m_touchLength = 0;
    } else if (m_touches.size() == 2) {
        const Point a = convertTouchToNodeSpace(m_touches[0]);
        const Point b = convertTouchToNodeSpace(m_touches[1]);
        m_touchPoint = (a + b) * 0.5f;
        // Measured in container coordinates, which touchMoved relies on for the zoom ratio.
        m_touchLength = m_container->convertTouchToNodeSpace(m_touches[0])
                            .distance(m_container->convertTouchToNodeSpace(m_touches[1]));
        m_dragging = false;
    }
    return true;
}

void EListView::touchMoved(Touch* touch)
{
    if (!isTracked(touch) || !isVisible()) {
        return;
    }
    // Only a first finger sets m_dragging, so the finger left over after a pinch does not drag the
    // list.
    if (m_touches.size() == 1 && m_dragging) {
        const Point position = convertTouchToNodeSpace(touch);
        Point move = position - m_touchPoint;
        if (!m_touchMoved) {
            float distance = move.length();
            if (m_direction == kEListViewDirectionVertical) {
                distance = move.y;
            } else if (m_direction == kEListViewDirectionHorizontal) {
                distance = move.x;
            }
            if (std::fabs(distance) < minimumDragPoints()) {
                return;
            }
            // The first accepted move only starts the drag, so the content does not jump.
            move = Point(0, 0);
        }
        // Updated even when the finger is outside the view, where the content does not follow;
        // coming back in then causes no jump.
        m_touchPoint = position;
        m_touchMoved = true;
        if (viewScreenRect().containsPoint(touch->getLocation())) {
            if (m_direction == kEListViewDirectionVertical) {
                move.x = 0;
            } else if (m_direction == kEListViewDirectionHorizontal) {
                move.y = 0;
            }
            const Point at = m_container->getPosition();
            const Size& content = m_container->getContentSize();
            // In a 600 x 600 view a 200 x 200 container at scale 1 stops following the finger
            // while both offsets lie between 110 and 290.
            const bool deepInside = at.y >= kInsideMargin
                && at.y <= m_viewSize.height - content.height - kInsideMargin && at.x >= kInsideMargin
                && at.x <= m_viewSize.width - content.width - kInsideMargin;
            if (!deepInside) {
                // Kept as the starting speed of the glide that touchEnded registers.
                m_scrollDistance = move;
                setContentOffset(at + move, false);
            }
        }
    } else if (m_touches.size() == 2 && !m_dragging) {
        // The container's own scale is already divided out of this length, so m_touchLength needs
        // no update. Fingers spread from 100 to 150 points at scale 1 give scale 1.5 if the limits
        // allow it; the next event then measures 100 again and keeps 1.5.
        const float length = m_container->convertTouchToNodeSpace(m_touches[0])
                                 .distance(m_container->convertTouchToNodeSpace(m_touches[1]));
        if (m_touchLength > 0) {
            const float oldScale = getZoomScale();
            const float scale = std::max(m_minScale, std::min(m_maxScale, oldScale * length / m_touchLength));
            if (scale != oldScale && oldScale != 0) {
                const Point mid = (convertTouchToNodeSpace(m_touches[0]) + convertTouchToNodeSpace(m_touches[1])) * 0.5f;
                const Point at = m_container->getPosition();
                m_container->setScale(scale);
                updateInsets();
                // Keeps the content under the middle of the two fingers in place. With the middle
                // at 100, the container at 0 and a ratio of 1.5 the new offset is 100 - 150 = -50,
                // and content point 100 still shows at -50 + 150 = 100.
                setContentOffset(mid - (mid - at) * (scale / oldScale), false);
            }
            if (m_delegate != nullptr) {
                m_delegate->scrollViewDidZoom(this);
            }
        }
    }
    checkListHead();
    checkListRoot();
}

void EListView::touchEnded(Touch* touch)
{
    if (!isTracked(touch)) {
        return;
    }
    // Tested before the touch is erased and m_touchMoved is cleared, since both are needed to tell
    // that the last finger ends a real drag.
    if (m_touches.size() == 1 && m_touchMoved) {
        registeDeaccelerateScrolling();
    }
    m_touches.erase(std::find(m_touches.begin(), m_touches.end(), touch));
    touch->release();
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
    // Run after m_touchMoved is cleared: the checks take a moved touch as still pulling and start
    // a vertical load only once it is let go.
    checkListHead();
    checkListRoot();
}

// Unlike touchEnded this registers no glide. The checks still run, so a vertical list pulled past
// its threshold can start its load here too.
void EListView::touchCancelled(Touch* touch)
{
    if (!isTracked(touch)) {
        return;
    }
    m_touches.erase(std::find(m_touches.begin(), m_touches.end(), touch));
    touch->release();
    if (m_touches.empty()) {
        m_dragging = false;
        m_touchMoved = false;
    }
    checkListHead();
    checkListRoot();
}

// Called after touch events. On vertical lists it places the arrow, turns it during the pull and
// starts the load on release. Without a head listener it does nothing, so no arrow appears.
void EListView::checkListHead()
{
    if (m_headDelegate == nullptr) {
        return;
    }
    // Other directions, including both, watch x only and fire during the drag, without arrow or
    // spinner. m_loading keeps further moves from firing again.
    if (m_direction != kEListViewDirectionVertical) {
        if (m_container->getPositionX() > kPullThreshold && !m_loading) {
            m_loading = true;
            m_headLoading = true;
            m_headDelegate->onListHeadCallBack(this);
        }
        return;
    }
    const Size& content = m_container->getContentSize();
    Node* arrow = m_container->getChildByTag(kTagHeadArrow);
    if (arrow == nullptr && m_container->getChildByTag(kTagHeadSpinner) == nullptr) {
        arrow = makePicture(kArrowPicture);
        // Above the top edge of the content, so it comes into sight only when the list is pulled
        // down.
        arrow->setPosition(Point(content.width * 0.5f, content.height + arrow->getContentSize().height * 0.7f));
        m_container->addChild(arrow, 0, kTagHeadArrow);
    }
    // A 200 point view over 500 points of content rests at -300 when showing its top, so the
    // offset must fall below -400.
    if (!(m_container->getPositionY() < m_viewSize.height - content.height - kPullThreshold)) {
        return;
    }
    if (m_touchMoved) {
        // m_headRotate lets the arrow turn once rather than on each further move.
        if (!m_headRotate && arrow != nullptr) {
            arrow->setRotation(arrow->getRotation() + 180);
            m_headRotate = true;
        }
        return;
    }
    // A spinner means that a head load is already running.
    if (m_container->getChildByTag(kTagHeadSpinner) != nullptr) {
        return;
    }
    engine::Sprite* spinner = makePicture(kSpinnerPicture);
    // The spinner takes the arrow's place, so the position is read before the arrow is removed.
    const float y = arrow != nullptr ? arrow->getPositionY() : content.height;
    spinner->setPosition(Point(content.width * 0.5f, y));
    m_container->addChild(spinner, 0, kTagHeadSpinner);
    if (arrow != nullptr) {
        m_container->removeChild(arrow, true);
    }
    setTouchEnabled(false);
    m_loading = true;
    m_headLoading = true;
    // Holds the list at the threshold, leaving a strip of 100 points at the top of the view for
    // the spinner: 200 - 500 - 100 = -400 puts the content's top edge at 100.
    setContentOffset(Point(0, m_viewSize.height - content.height - kPullThreshold), false);
    // The turn doubles as a timer: when it finishes, the sequence itself releases the load.
    spinner->runAction(engine::Sequence::create({ engine::RotateBy::create(kHeadLoadSeconds, 360),
        engine::CallFunc::create(this, callfunc_selector(EListView::releaseListHeadLoading)) }));
    m_headRotate = false;
    // Called last, with the flags set, so that the listener may release the load from inside the
    // callback; with m_headLoading still false that release would be ignored.
    m_headDelegate->onListHeadCallBack(this);
}

// The counterpart of checkListHead for the bottom edge, with the same order of arrow, turn,
// spinner and callback.
void EListView::checkListRoot()
{
    if (m_rootDelegate == nullptr) {
        return;
    }
    const Size& content = m_container->getContentSize();
    if (m_direction != kEListViewDirectionVertical) {
        if (m_container->getPositionX() < m_viewSize.width - content.width - kPullThreshold && !m_loading) {
            m_loading = true;
            m_rootLoading = true;
            m_rootDelegate->onListRootCallBack(this);
        }
        return;
    }
    // The rest position of content shorter than the view lies above 0; the pull is measured from it,
    // so letting go of a short list at rest does not start a load.
    const float rest = std::max(0.0f, m_viewSize.height - content.height);
    Node* arrow = m_container->getChildByTag(kTagRootArrow);
    if (arrow == nullptr && m_container->getChildByTag(kTagRootSpinner) == nullptr) {
        arrow = makePicture(kArrowPicture);
        arrow->setRotation(180);
        const float lift = arrow->getContentSize().height * 0.7f;
        // With a short list at rest, -rest in container coordinates is the view's bottom edge, so
        // the arrow waits just below it.
        arrow->setPosition(Point(content.width * 0.5f, -rest - lift));
        m_container->addChild(arrow, 0, kTagRootArrow);
    }
    // In a 200 point view, content 120 high rests at 80 and must be pulled above 180; content 500
    // high has rest 0 and must pass 100.
    if (!(m_container->getPositionY() > rest + kPullThreshold)) {
        return;
    }
    if (m_touchMoved) {
        if (!m_rootRotate && arrow != nullptr) {
            arrow->setRotation(arrow->getRotation() + 180);
            m_rootRotate = true;
        }
        return;
    }
    if (m_container->getChildByTag(kTagRootSpinner) != nullptr) {
        return;
    }
    engine::Sprite* spinner = makePicture(kSpinnerPicture);
    spinner->setPosition(Point(content.width * 0.5f, arrow != nullptr ? arrow->getPositionY() : -rest));
    m_container->addChild(spinner, 0, kTagRootSpinner);
    if (arrow != nullptr) {
        m_container->removeChild(arrow, true);
    }
    setTouchEnabled(false);
    m_loading = true;
    m_rootLoading = true;
    // Holds a long list 100 points up so that the strip below its end stays open for the spinner.
    if (content.height > m_viewSize.height) {
        setContentOffset(Point(0, kPullThreshold), false);
        unregisteDeaccelerateScrolling();
    }
    // This spinner has no timed end, so a root load lasts until releaseListRootLoading is called.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kHeadLoadSeconds, 360)));
    m_rootRotate = false;
    m_rootDelegate->onListRootCallBack(this);
}

// Reached from the spinner's sequence, the notification or a direct call; the first one ends the
// load and later ones find m_headLoading false.
void EListView::releaseListHeadLoading()
{
    if (!m_headLoading) {
        return;
    }
    m_headLoading = false;
    m_container->removeChildByTag(kTagHeadSpinner, true);
    setTouchEnabled(true);
    // Cleared before the glide is registered, because deaccelerateScrolling gives up while
    // m_loading is set. It stays true if a root load is still running.
    m_loading = m_rootLoading;
    // Only the bounce back is wanted: the drag step that led to the pull is stale.
    m_scrollDistance = Point(0, 0);
    registeDeaccelerateScrolling();
}

void EListView::releaseListRootLoading()
{
    if (!m_rootLoading) {
        return;
    }
    m_rootLoading = false;
    m_container->removeChildByTag(kTagRootSpinner, true);
    setTouchEnabled(true);
    m_loading = m_headLoading;
    m_scrollDistance = Point(0, 0);
    // With a zero step this single call goes straight to relocateContainer, so the bounce starts
    // at once instead of on the next tick as after a head load.
    deaccelerateScrolling(0);
}

void EListView::visit()
{
    if (!isVisible()) {
        return;
    }
    // Without clipping, the children are drawn beyond the view's rectangle as well.
    if (!m_clip) {
        Layer::visit();
        return;
    }
    // The scissor stack intersects with an enclosing clip and restores it on pop.
    engine::ScissorStack::shared().push(viewScreenRect());
    Layer::visit();
    engine::ScissorStack::shared().pop();
}
