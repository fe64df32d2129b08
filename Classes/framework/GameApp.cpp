/*
 * Brings the client up once a drawing surface exists, and stops and restarts its frame loop as it
 * leaves and regains the foreground. Language and density can arrive earlier from other threads,
 * so they wait in atomics until the first surface copies them into the new application; a value
 * set after that copy stays in the atomic and does not reach the running application.
 */
#include "framework/GameApp.h"

#include <atomic>
#include <cctype>

#include "data/ViewType.h"
#include "engine/Director.h"
#include "framework/ClientWiring.h"
#include "framework/ViewManager.h"

namespace {
GameApp* g_app = nullptr;
bool g_launched = false;
std::atomic<int> g_language { engine::Application::kLanguageEnglish };
std::atomic<int> g_dpi { 160 };
}

void GameApp::setDeviceLanguage(int code)
{
    g_language = code;
}

void GameApp::setDeviceDensity(int dpi)
{
    if (dpi > 0) {
        g_dpi = dpi;
    }
}

int GameApp::languageCodeOfTag(const std::string& tag)
{
    // The size tests come first so that no index runs past the text. "zh" and "ZH_cn" pass, while
    // "zho" fails on its third character.
    const bool chinese = tag.size() >= 2 && std::tolower(static_cast<unsigned char>(tag[0])) == 'z'
        && std::tolower(static_cast<unsigned char>(tag[1])) == 'h' && (tag.size() == 2 || tag[2] == '-' || tag[2] == '_');
    return chinese ? kLanguageChinese : kLanguageEnglish;
}

bool GameApp::onSurfaceCreated(int width, int height)
{
    engine::Director& director = engine::Director::shared();
    // A launch that failed is not tried again while the view exists: the stored false is returned.
    if (director.hasView()) {
        return g_launched;
    }
    director.createView(static_cast<float>(width), static_cast<float>(height));
    if (g_app == nullptr) {
        g_app = new GameApp();
        g_app->setLanguageCode(g_language.load());
        g_app->setDpi(g_dpi.load());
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
    g_language = kLanguageEnglish;
    g_dpi = 160;
}

bool GameApp::launch()
{
    ClientWiring::install();
    engine::Director& director = engine::Director::shared();
    director.setDesignResolution(kDesignWidth, kDesignHeight);
    director.setAnimationInterval(kFrameInterval);
    ViewManager* views = ViewManager::GetInstance();
    views->showViewbyName(kViewLogo);
    // Success is read back from the view manager, so a logo screen that did not become current
    // counts as a failed launch.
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
