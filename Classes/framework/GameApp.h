#pragma once

#include <string>

#include "engine/Application.h"

// The client's application object. At launch it installs the client's wiring (ClientWiring), sets the
// 960 x 640 design with the whole picture shown, the 1/35 s frame interval, and shows the logo screen
// as the first scene (through the view manager, so that the logo screen is the current view from the
// start). Going to the background stops the frame loop; coming back marks the screen for redraw and
// starts it again, nothing more.
class GameApp : public engine::Application
{
public:
    static constexpr float kDesignWidth = 960;
    static constexpr float kDesignHeight = 640;
    static constexpr double kFrameInterval = 1.0 / 35.0;

    // The drawing surface was created (width x height pixels), on the drawing thread. The first time,
    // the drawing view gets that frame size and the application is created and launched; a surface
    // created again later changes nothing. Returns whether the application is running.
    static bool onSurfaceCreated(int width, int height);
    // The application the surface hook created, or null.
    static GameApp* instance();

    // Device facts for the application the first surface makes (the host or the Java part gives them
    // before it): the language code (engine::Application::kLanguageChinese or not) and the screen
    // density in dots per inch. Any thread.
    static void setDeviceLanguage(int code);
    static void setDeviceDensity(int dpi);
    // The language code of a language tag: Chinese for "zh" and "zh-..." / "zh_..." (any case).
    static int languageCodeOfTag(const std::string& tag);

    bool launch() override;
    void enteredBackground() override;
    void willEnterForeground() override;

    // Tests: forget the application made by the surface hook and the device facts.
    static void resetInstance();
};
