#include <cstdio>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "framework/GameApp.h"
#include "framework/ViewManager.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    DesktopHost::Options options;
    std::string error;
    if (!DesktopHost::parseOptions(args, options, error)) {
        std::fprintf(stderr, "dice_desktop: %s\n"
                             "usage: dice_desktop [--package DIR] [--writable DIR] [--frames N | --seconds S]"
                             " [--until-view ID] [--walk FILE] [--fast] [--screenshot DIR]"
                             " [--language chn|eng] [--density DPI]\n",
            error.c_str());
        return 64;
    }
    DesktopHost host(options);
    // The device facts a phone would give: the language folder and the screen density.
    GameApp::setDeviceLanguage(options.chinese ? engine::Application::kLanguageChinese
                                               : engine::Application::kLanguageEnglish);
    GameApp::setDeviceDensity(options.dpi);
    ViewManager* views = ViewManager::GetInstance();
    host.setViewIdProvider([views] { return views->getCurrentViewType(); });
    // The drawing surface exists from the start: the application launches on the logo screen.
    host.setLauncher([] {
        return GameApp::onSurfaceCreated(static_cast<int>(GameApp::kDesignWidth), static_cast<int>(GameApp::kDesignHeight));
    });
    return host.run();
}
