#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RoadWalk;
class ScreenshotTaker;

namespace engine {
class Director;
}

// The headless desktop host: sets up the engine with a package folder and a writable folder, runs the
// frame loop at the frame interval and prints each scene change with its view id. With a walk file it
// plays a scripted walk through the client (RoadWalk) and ends with it.
class DesktopHost
{
public:
    struct Options {
        std::string packageDir = "Resources";
        std::string writableDir; // empty: a folder under the user's data directory
        long frames = -1; // run this many frames, or
        double seconds = -1; // this long (default 5 s when neither is given, 60 s with untilView)
        int untilView = -1; // exit 0 as soon as this view is shown
        bool realTime = true; // pace steps at the frame interval (else at most ten times faster)
        std::string screenshotDir; // not empty: a PNG per scene shown, and one at the end
        std::string walkFile; // not empty: run this walk, then exit (0 at its end, 1 when a step fails)
        double walkStepTimeout = 60; // real seconds a walk step may wait
        // Device facts: the language (--language chn|eng; English unless told, so no run depends on
        // the machine's locale) and the screen density (--density DPI).
        bool chinese = false;
        int dpi = 160;
    };

    // Parses the command line; false (with a message in `error`) on an unknown or malformed option.
    static bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
    static std::string defaultWritableDir();
    // The path from the current folder when it is relative; as given otherwise.
    static std::string absolutePath(const std::string& path);

    explicit DesktopHost(Options options);
    ~DesktopHost();

    // The client tells the host which view is shown; -1 means none yet.
    void setViewIdProvider(std::function<int()> provider) { m_viewId = std::move(provider); }
    // Called once before the first frame; false ends the run with exit code 1.
    void setLauncher(std::function<bool()> launcher) { m_launch = std::move(launcher); }

    // Runs the loop; returns the process exit code.
    int run();

    const Options& options() const { return m_options; }

private:
    int loop(engine::Director& director);

    Options m_options;
    std::function<int()> m_viewId;
    std::function<bool()> m_launch;
    std::unique_ptr<ScreenshotTaker> m_screenshots;
    std::unique_ptr<RoadWalk> m_walk;
};
