#pragma once

#include "data/ViewType.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/WeakRef.h"
#include "framework/NetWorkReachabilityDelegate.h"

namespace engine {
class Node;
}

class BaseScene;

// The only way a scene becomes the running scene. Screens ask for each other by view id; the manager
// builds the scene of that id, remembers it as the current view and has the director replace the
// running scene through a black fade. It also passes the busy indicator calls of any code to the
// current scene, purges pictures nothing uses any more when screens and dialogs close, and turns a
// lost network into the current scene's network-error box. Drawing thread only.
//
// There is no list of earlier scenes: going back is a new request by id.
class ViewManager : public engine::Ref, public NetWorkReachabilityDelegate
{
public:
    // Created on first use; lives as long as the process.
    static ViewManager* GetInstance();

    // Shows the scene of a view id through a black fade of `seconds` (negative counts as 0). Asking for
    // the current view does nothing, except for the logo screen (1000), which is always built again; an
    // id without a scene does nothing. A scene that cannot be built changes nothing.
    void showViewbyName(int viewType, int seconds);
    void showViewbyName(int viewType) { showViewbyName(viewType, 0); }

    // The id last shown (kViewNone before the first switch), and its scene; null when there is none or
    // it has gone (the manager does not own it).
    int getCurrentViewType() const { return m_currentViewType; }
    BaseScene* getCurrentView() const;

    // The busy indicator of the current scene (nothing when there is no current scene): `block` makes
    // it take every touch, `seconds` is its time-out, `point` places its spinner.
    void loadStart(bool block, int seconds);
    void loadStart(bool block, int seconds, const engine::Point& point);
    void loadEnd();

    // Releases textures and sprite frames that nothing uses any more, except while the stage hall or the
    // dice room is current (their many dialogs keep using the same pictures). The argument is not used:
    // whatever a closing widget tree still shows is in use and stays.
    void clearResource(engine::Node* widgetRoot);
    void clearResource();

    // Status 0 (no network) has the current scene show its network-error box.
    void onNetWorkDidChange(int status) override;

    // The scene of a view id, built and initialised; null for an id without a scene or a failed build.
    static BaseScene* createScene(int viewType);

    // Tests: back to a new process's state (no current view).
    void reset();

private:
    ViewManager() = default;

    int m_currentViewType = kViewNone;
    engine::WeakRef<BaseScene> m_currentView;
};
