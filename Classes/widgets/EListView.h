#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include "widgets/EListViewDelegate.h"
#include "widgets/EListViewHeadDelegate.h"
#include "widgets/EListViewRootDelegate.h"

namespace engine {
class Touch;
}

enum EListViewDirectionEx {
    kEListViewDirectionHorizontal = 0,
    kEListViewDirectionVertical = 1,
    kEListViewDirectionBoth = 2,
};

// The scroll view under every list: a clipped viewport onto a container node that the player drags,
// that keeps moving after the finger lifts (halving its speed every frame) and bounces back into its
// bounds. On vertical lists two pull gestures load data: pulling the top down more than 100 points and
// letting go asks the head listener for a refresh, pulling the bottom up asks the root listener for
// more. While such a load runs the list takes no touches; it ends with releaseListHeadLoading() /
// releaseListRootLoading(), which the "LIST_HEAD_RELEASE_NOTIFICATION" and
// "LIST_ROOT_RELEASE_NOTIFICATION" notifications call (a head load also ends by itself after 2 s).
//
// The container's offset lies between the minimum (view size - scaled container size) and (0, 0); while
// bouncing it may pass those limits by 0.2 of the view size. Children added to the view go into the
// container. The view registers without swallowing, at its layer priority.
class EListView : public engine::Layer
{
public:
    static constexpr int kTagHeadArrow = 10000;
    static constexpr int kTagHeadSpinner = 10001;
    static constexpr int kTagRootArrow = 100002;
    static constexpr int kTagRootSpinner = 10003;
    static constexpr float kPullThreshold = 100;
    static constexpr float kBounceSeconds = 0.15f;
    static constexpr float kHeadLoadSeconds = 2;

    // 200 x 200 with an empty container.
    static EListView* create();
    // A null container makes an empty one.
    static EListView* create(const engine::Size& size, engine::Node* container = nullptr);

    EListView();
    ~EListView() override;
    const char* kindName() const override { return "EListView"; }
    bool initWithViewSize(const engine::Size& size, engine::Node* container);

    void enter() override;
    void exit() override;
    void visit() override;

    // Removes every child and takes the node (anchor (0, 0)) as the container; null makes an empty one.
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return m_container; }

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return m_viewSize; }
    // The container's size; setting it recomputes the bounce limits.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const;

    // Into the container, anchored at (0, 0).
    void addChild(engine::Node* child);
    void addChild(engine::Node* child, int z);
    void addChild(engine::Node* child, int z, int tag);

    engine::Point getContentOffset() const;
    // Animated: over 0.15 s, the scroll listener hearing every frame of the move.
    void setContentOffset(const engine::Point& offset, bool animated = false);
    void setContentOffsetInDuration(const engine::Point& offset, float seconds);
    engine::Point minContainerOffset() const;
    engine::Point maxContainerOffset() const { return engine::Point(0, 0); }
    const engine::Point& getMinInset() const { return m_minInset; }
    const engine::Point& getMaxInset() const { return m_maxInset; }

    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale() const;
    // Whether the node's bounding box (in the container) meets the visible part of the container.
    bool isNodeVisible(const engine::Node* node) const;

    void pause();
    void resume();

    void registeDeaccelerateScrolling();
    void unregisteDeaccelerateScrolling();
    bool isDeaccelerating() const;

    void releaseListHeadLoading();
    void releaseListRootLoading();

    // Also clears dragging and forgets the tracked touches when switched off.
    void setTouchEnabled(bool enabled);

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    EListViewDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(EListViewDelegate* delegate) { m_delegate = delegate; }
    EListViewDirectionEx getDirection() const { return m_direction; }
    bool isBounceable() const { return m_bounce; }
    void setBounceable(bool bounce) { m_bounce = bounce; }
    bool isClippingToBounds() const { return m_clip; }
    void setClippingToBounds(bool clip) { m_clip = clip; }
    // Rows scrolled out of the window are neither drawn nor touched.
    bool clipWindow(engine::Rect& local) const override
    {
        local = engine::Rect(0, 0, m_viewSize.width, m_viewSize.height);
        return m_clip;
    }
    bool isDragging() const { return m_dragging; }
    bool isTouchMoved() const { return m_touchMoved; }
    bool isLoading() const { return m_loading; }
    const engine::Point& getScrollDistance() const { return m_scrollDistance; }
    size_t trackedTouchCount() const { return m_touches.size(); }
    bool isTracked(const engine::Touch* touch) const;
    // The view's rectangle on the screen (ancestors' scales included; a negative scale flips it).
    engine::Rect viewScreenRect() const;

    virtual void setDirection(EListViewDirectionEx direction) { m_direction = direction; }
    virtual EListViewRootDelegate* getListRootDelegate() const { return m_rootDelegate; }
    virtual void setListRootDelegate(EListViewRootDelegate* delegate) { m_rootDelegate = delegate; }
    virtual EListViewHeadDelegate* getListHeadDelegate() const { return m_headDelegate; }
    virtual void setListHeadDelegate(EListViewHeadDelegate* delegate) { m_headDelegate = delegate; }
    virtual bool getIsListHeadRotate() const { return m_headRotate; }
    virtual void setIsListHeadRotate(bool rotate) { m_headRotate = rotate; }
    virtual bool getIsListRootRotate() const { return m_rootRotate; }
    virtual void setIsListRootRotate(bool rotate) { m_rootRotate = rotate; }

protected:
    void registerTouchHandler() override;
    void notifyScroll();

private:
    void deaccelerateScrolling(float dt);
    void animateOffset(float dt);
    void stopOffsetAnimation();
    void relocateContainer();
    void updateInsets();
    void checkListHead();
    void checkListRoot();
    void onHeadReleaseNotice(engine::Ref* object);
    void onRootReleaseNotice(engine::Ref* object);
    void forgetTouches();
    // The minimum drag, in points, before a single-finger drag starts to move the content.
    static float minimumDragPoints();

    EListViewDelegate* m_delegate = nullptr;
    EListViewDirectionEx m_direction = kEListViewDirectionBoth;
    bool m_dragging = false;
    bool m_touchMoved = false;
    engine::Point m_touchPoint;
    engine::Node* m_container = nullptr; // retained
    engine::Point m_maxInset;
    engine::Point m_minInset;
    bool m_bounce = true;
    bool m_clip = true;
    engine::Point m_scrollDistance;
    float m_touchLength = 0;
    std::vector<engine::Touch*> m_touches; // retained, at most three
    engine::Size m_viewSize;
    float m_minScale = 1;
    float m_maxScale = 1;
    EListViewRootDelegate* m_rootDelegate = nullptr;
    EListViewHeadDelegate* m_headDelegate = nullptr;
    bool m_headRotate = false;
    bool m_rootRotate = false;
    bool m_loading = false;
    // Which load is running, so that a release meant for the other kind (or for another list) leaves
    // this list as it is.
    bool m_headLoading = false;
    bool m_rootLoading = false;

    // The animated offset move.
    bool m_animating = false;
    engine::Point m_animFrom;
    engine::Point m_animTo;
    float m_animDuration = 0;
    float m_animElapsed = 0;
};
