#include "framework/GameApp.h"

#include "engine/Director.h"
#include "framework/ViewManager.h"
#include "framework/ViewType.h"

namespace {
GameApp* g_app = nullptr;
bool g_launched = false;
}

bool GameApp::onSurfaceCreated(int width, int height)
{
    engine::Director& director = engine::Director::shared();
    if (director.hasView()) {
        return g_launched;
    }
    director.createView(static_cast<float>(width), static_cast<float>(height));
    if (g_app == nullptr) {
        g_app = new GameApp();
    }
    g_launched = g_app->launch();
    return g_launched;
}

GameApp* GameApp::instance()
{
    return g_app;
}

void GameApp::resetInstance()
{
    delete g_app;
    g_app = nullptr;
    g_launched = false;
}

bool GameApp::launch()
{
    engine::Director& director = engine::Director::shared();
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    director.setAnimationInterval(kFrameInterval);
    ViewManager* views = ViewManager::GetInstance();
    views->showViewbyName(kViewLogo);
    return views->getCurrentViewType() == kViewLogo;
}

void GameApp::enteredBackground()
{
    engine::Director::shared().stopAnimation();
}

void GameApp::willEnterForeground()
{
    engine::Director& director = engine::Director::shared();
    director.markForRedraw();
    director.startAnimation();
}
