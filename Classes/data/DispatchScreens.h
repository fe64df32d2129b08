#pragma once

#include <string>

// What the dispatcher asks of the screens: scene changes by view id, and the few things it has the
// current scene do. Every operation is skipped when there is no current scene.
class DispatchScreens
{
public:
    virtual ~DispatchScreens() = default;

    // Shows the scene of a view id through a fade of `seconds`.
    virtual void showView(int viewType, int seconds) = 0;
    // Whether there is a current scene, and whether losing the connection takes it back to login.
    virtual bool hasCurrentScene() = 0;
    virtual bool isBackToLogin() = 0;
    // The current scene's network-error box, text notice and busy-indicator removal.
    virtual void showNetErrorMsg() = 0;
    virtual void showMessage(const std::string& text) = 0;
    virtual void loadEnd() = 0;
};
