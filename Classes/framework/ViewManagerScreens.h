#pragma once

#include <string>

#include "data/DispatchScreens.h"

// The screens as the dispatcher reaches them: the view manager and the scene it shows. Every call on
// the scene is skipped while there is none. The client's wiring installs it.
class ViewManagerScreens : public DispatchScreens
{
public:
    static ViewManagerScreens* shared();

    void showView(int viewType, int seconds) override;
    bool hasCurrentScene() override;
    bool isBackToLogin() override;
    void showNetErrorMsg() override;
    void showMessage(const std::string& text) override;
    void loadEnd() override;
};
