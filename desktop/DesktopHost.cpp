/*
 * Turns the command line into options, prepares the folders and the engine, and drives the client
 * frame by frame without a window. The constructor settles the paths and loads the settings; run()
 * then sets up screenshots and walk, installs the bridge, calls the launcher and enters loop().
 * Each pass of the loop steps the director, runs the between-steps pumps, and shows the resulting
 * view id to the screenshots, the wait for a view and the walk, in that order. The exit code is 0
 * on success, 1 when the set-up or a walk step fails, and 2 when an awaited view did not appear.
 */
#include "DesktopHost.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "DesktopPlatformBridge.h"
#include "RoadWalk.h"
#include "ScreenshotTaker.h"
#include "data/AppSettings.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/WebClient.h"
#include "framework/ClientWiring.h"
#include "framework/NativeCallQueue.h"

namespace {

// How much faster than real time a fast run may go.
constexpr int kFastSpeedUp = 10;

// Takes the text only as a whole: strtol stops at the first character it cannot use, so "12x"
// leaves end on the x and is refused. Negative numbers are refused because -1 stands for "not
// given" in Options. On failure out keeps its value.
bool parseLong(const std::string& text, long& out)
{
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0) {
        return false;
    }
    out = v;
    return true;
}

// Works like parseLong. The test is written as !(v >= 0) so that "nan" is refused too, which v < 0
// would let through.
bool parseDouble(const std::string& text, double& out)
{
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(v >= 0)) {
        return false;
    }
    out = v;
    return true;
}

// Creates each parent in turn: "/a/b" makes "/a", then "/a/b". Starting at 1 keeps a leading slash
// from producing an empty name. For a folder that exists mkdir merely fails, and the loop goes on.
void makeDirs(const std::string& path)
{
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            mkdir(path.substr(0, i).c_str(), 0700);
        }
    }
}

} // namespace

// Options are written into out as they are read, so after a failure out may be partly filled and
// only the error is of use.
bool DesktopHost::parseOptions(const std::vector<std::string>& args, Options& out, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the outer loop
        // does not read it again as an option. It is taken even when it begins with dashes.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--package") {
            if (!value(out.packageDir)) {
                return false;
            }
        } else if (a == "--writable") {
            if (!value(out.writableDir)) {
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v) || !parseLong(v, out.frames)) {
                // Replaces the text value() may have set, so a missing and a malformed number give
                // the same message.
                error = "--frames needs a whole number";
                return false;
            }
        } else if (a == "--seconds") {
            if (!value(v) || !parseDouble(v, out.seconds)) {
                error = "--seconds needs a number";
                return false;
            }
        } else if (a == "--until-view") {
            long id = 0;
            if (!value(v) || !parseLong(v, id)) {
                error = "--until-view needs a view id";
                return false;
            }
            out.untilView = static_cast<int>(id);
        } else if (a == "--screenshot") {
            if (!value(out.screenshotDir) || out.screenshotDir.empty()) {
                error = "--screenshot needs a folder";
                return false;
            }
        } else if (a == "--walk") {
            if (!value(out.walkFile) || out.walkFile.empty()) {
                error = "--walk needs a file";
                return false;
            }
        } else if (a == "--fast") {
            out.realTime = false;
        } else if (a == "--language") {
            if (!value(v) || (v != "chn" && v != "eng")) {
                error = "--language needs chn or eng";
                return false;
            }
            out.chinese = v == "chn";
        } else if (a == "--density") {
            long dpi = 0;
            if (!value(v) || !parseLong(v, dpi) || dpi < 1 || dpi > 10000) {
                error = "--density needs dots per inch (1 to 10000)";
                return false;
            }
            out.dpi = static_cast<int>(dpi);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Checked after the loop so the order of the options does not matter. Since -1 means not
    // given, even "--frames 0" conflicts with a walk.
    if (!out.walkFile.empty() && (out.frames >= 0 || out.seconds >= 0 || out.untilView >= 0)) {
        error = "--walk runs until its last step and takes no --frames, --seconds or --until-view";
        return false;
    }
    return true;
}

std::string DesktopHost::defaultWritableDir()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    // Only an absolute XDG_DATA_HOME counts; an unset, empty or relative one falls back to
    // .local/share under HOME, or under /tmp without HOME.
    if (data != nullptr && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "/tmp") + "/.local/share";
    }
    return base + "/dice-client";
}

std::string DesktopHost::absolutePath(const std::string& path)
{
    // An empty path stays empty, since an empty screenshotDir has to go on meaning "no
    // screenshots".
    if (path.empty() || path.front() == '/') {
        return path;
    }
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    // The clean-up works on the text alone: from /home/u, "x/../Resources" becomes
    // "/home/u/Resources". If the current folder cannot be read, the path comes back as given.
    return error ? path : full.lexically_normal().string();
}

DesktopHost::DesktopHost(Options options)
    : m_options(std::move(options))
{
    if (m_options.writableDir.empty()) {
        m_options.writableDir = defaultWritableDir();
    }
    // The client changes the process's current folder (the portrait cache check leaves it at the
    // writable folder), so a relative folder would point elsewhere from then on.
    m_options.packageDir = absolutePath(m_options.packageDir);
    m_options.writableDir = absolutePath(m_options.writableDir);
    m_options.screenshotDir = absolutePath(m_options.screenshotDir);
    // The walk file keeps its relative path, because run() reads it before calling the launcher.
    makeDirs(m_options.writableDir);
    engine::FileAccess::shared().setPackageRoot(m_options.packageDir);
    engine::FileAccess::shared().setWritableFolder(m_options.writableDir);
    // The app's own values come from the package, never from the command line.
    AppSettings::shared().loadFromFile(engine::FileAccess::shared().fullPath("settings.json"));
}

// Defined here because the header only declares RoadWalk and ScreenshotTaker, and unique_ptr needs
// the full types to delete them.
DesktopHost::~DesktopHost() = default;

// Set-up failures return before the pumps are added, so those paths have no pumps to take down.
// Once the loop has run, its exit code is kept through the whole clean-up and returned last.
int DesktopHost::run()
{
    engine::Director& director = engine::Director::shared();
    if (!m_options.screenshotDir.empty()) {
        m_screenshots.reset(new ScreenshotTaker(m_options.screenshotDir));
        if (!m_screenshots->prepare()) {
            std::printf("host: cannot create the screenshot folder %s\n", m_options.screenshotDir.c_str());
            return 1;
        }
    }
    if (!m_options.walkFile.empty()) {
        std::vector<RoadWalk::Step> steps;
        std::string error;
        if (!RoadWalk::load(m_options.walkFile, steps, error)) {
            std::printf("host: walk %s\n", error.c_str());
            return 1;
        }
        m_walk.reset(new RoadWalk(std::move(steps), m_options.walkStepTimeout));
        // Has to come before the launcher, so that the client finds the stored values when it
        // starts.
        m_walk->applySettings();
    }
    // The loop's thread is the drawing thread; the platform's calls go to the desktop's own bridge.
    static DesktopPlatformBridge bridge;
    // The bridge is static, so the pointer handed over here stays valid after run() returns.
    ClientWiring::setHostBridge(&bridge);
    NativeCallQueue::shared().bindDrawingThread();
    if (m_launch && !m_launch()) {
        std::printf("host: the client did not start\n");
        return 1;
    }
    // HTTP answers reach the drawing thread between frame steps.
    const int httpPump = director.addBetweenStepsPump([] { engine::WebClient::shared().deliverCompletions(); });
    const int nativePump = director.addBetweenStepsPump([] { NativeCallQueue::shared().drain(); });
    const int code = loop(director);
    if (m_screenshots) {
        // Comes before endScenes(), while there is still a scene for the closing picture.
        m_screenshots->finish(m_viewId ? m_viewId() : -1);
    }
    // Both pumps go before the web client shuts down, so no between-steps run can reach it
    // afterwards.
    director.removeBetweenStepsPump(nativePump);
    director.removeBetweenStepsPump(httpPump);
    engine::WebClient::shared().shutdown();
    // Leave the running scene, empty the picture caches and carry out every release still waiting, so
    // the run ends with nothing left behind.
    director.endScenes();
    engine::AutoreleasePool::shared().drain();
    engine::SpriteFrameCache::shared().removeAll();
    engine::TextureCache::shared().removeAll();
    // The second drain carries out releases that were queued while the caches were being emptied.
    engine::AutoreleasePool::shared().drain();
    return code;
}

int DesktopHost::loop(engine::Director& director)
{
    // A walk ends the run itself (each of its waits has a time-out); otherwise the run is counted.
    long frames = m_options.frames;
    // With a walk, frames stays negative and the loop below has no frame limit.
    if (frames < 0 && !m_walk) {
        // Waiting for a view gets the time a start-up over a slow network may take.
        const double seconds = m_options.seconds >= 0 ? m_options.seconds : m_options.untilView >= 0 ? 60.0 : 5.0;
        // Rounds up to whole frames: 5 s at an interval of 1/60 s is 300 frames. The small
        // subtraction keeps a rounding error such as 300.0000000001 from adding a 301st.
        frames = static_cast<long>(std::ceil(seconds / director.animationInterval() - 1e-9));
    }
    // Starting at -1, the provider's "none yet", keeps the log quiet until a real view appears.
    int shownView = -1;
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; frames < 0 || i < frames; ++i) {
        director.step();
        director.runBetweenSteps();
        const int view = m_viewId ? m_viewId() : -1;
        if (view != shownView) {
            shownView = view;
            std::printf("view %d\n", view);
            std::fflush(stdout);
        }
        if (m_screenshots) {
            m_screenshots->afterStep(view);
        }
        // Tested after the print and the screenshot step, so the awaited view is logged and can be
        // pictured before the run ends.
        if (m_options.untilView >= 0 && view == m_options.untilView) {
            return 0;
        }
        if (m_walk) {
            const RoadWalk::Progress progress = m_walk->advance(view, m_screenshots.get());
            if (progress == RoadWalk::Progress::Done) {
                std::printf("walk: done\n");
                std::fflush(stdout);
                return 0;
            }
            if (progress == RoadWalk::Progress::Failed) {
                std::printf("host: %s\n", m_walk->failure().c_str());
                std::fflush(stdout);
                return 1;
            }
        }
        const auto interval = std::chrono::microseconds(static_cast<long>(director.animationInterval() * 1e6));
        if (m_options.realTime) {
            // The target moves on from the previous target, not from now. After a slow frame the
            // next targets may already have passed, sleep_until returns at once, and the loop
            // catches up.
            next += interval;
        } else {
            // Fast runs still give every frame a tenth of its interval, so answers of local servers
            // keep their place before the client's own time-outs; a slow frame is not made up for.
            next = std::max(next, std::chrono::steady_clock::now()) + interval / kFastSpeedUp;
        }
        std::this_thread::sleep_until(next);
    }
    // Reached only when the frames ran out, as showing the view returns from inside the loop.
    if (m_options.untilView >= 0) {
        std::printf("host: view %d was not shown in time\n", m_options.untilView);
        return 2;
    }
    return 0;
}
