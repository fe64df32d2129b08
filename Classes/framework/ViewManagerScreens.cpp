/*
 * Forwards the dispatcher's screen requests to the view manager and to the scene it currently
 * shows. View changes go straight to the manager; the other calls look the scene up afresh each
 * time, because the manager holds it weakly and it may have gone. Without a scene the two queries
 * answer false.
 */
#include "framework/ViewManagerScreens.h"

#include "framework/ViewManager.h"
#include "widgets/BaseScene.h"

namespace {

BaseScene* scene()
{
    return ViewManager::GetInstance()->getCurrentView();
}

} // namespace

ViewManagerScreens* ViewManagerScreens::shared()
{
    static ViewManagerScreens screens;
    return &screens;
}

void ViewManagerScreens::showView(int viewType, int seconds)
{
    ViewManager::GetInstance()->showViewbyName(viewType, seconds);
}

bool ViewManagerScreens::hasCurrentScene()
{
    return scene() != nullptr;
}

bool ViewManagerScreens::isBackToLogin()
{
    BaseScene* current = scene();
    return current != nullptr && current->isBackToLogin();
}

void ViewManagerScreens::showNetErrorMsg()
{
    if (BaseScene* current = scene()) {
        current->showNetErrorMsg();
    }
}

void ViewManagerScreens::showMessage(const std::string& text)
{
    if (BaseScene* current = scene()) {
        current->showMessage(text.c_str());
    }
}

void ViewManagerScreens::loadEnd()
{
    if (BaseScene* current = scene()) {
        current->loadEnd();
    }
}
