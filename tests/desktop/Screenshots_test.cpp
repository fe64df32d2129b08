// The desktop host's pictures: one per scene once its transition has ended, and one at the end.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../../desktop/DesktopHost.h"
#include "../../desktop/RoadWalk.h"
#include "HostOptions.h"
#include "HostRun.h"
#include "common/EngineTestFixture.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/ImageDecoder.h"
#include "engine/RasterImage.h"
#include "engine/Scene.h"
#include "engine/TransitionFade.h"

using namespace engine;

namespace {

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Color4B centreOf(const std::string& path)
{
    RasterImage image;
    if (!ImageDecoder::decodeFile(path, image)) {
        return Color4B(0, 0, 0, 0);
    }
    return image.pixel(image.width() / 2, image.height() / 2);
}

Scene* sceneOf(const Color4B& color)
{
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(color));
    return scene;
}

class HostScreenshots : public EngineTestFixture
{
};

} // namespace

TEST_F(HostScreenshots, OnePicturePerSceneAfterItsFadeAndOneAtTheEnd)
{
    const std::string shots = writableFolder().file("shots");
    DesktopHost::Options options = testHostOptions(writableFolder(), shots);
    options.frames = 60;
    DesktopHost host(options);

    int view = -1;
    int frame = 0;
    host.setViewIdProvider([&view] { return view; });
    host.setLauncher([&view] {
        Director::shared().runWithScene(sceneOf(Color4B(0, 200, 0, 255)));
        view = 1000;
        return true;
    });
    // At frame 10 the client asks for the next view through a 0.5 s fade.
    Director::shared().addBetweenStepsPump([&frame, &view] {
        if (++frame == 10) {
            Director::shared().replaceScene(TransitionFade::create(0.5f, sceneOf(Color4B(200, 0, 0, 255))));
            view = 1001;
        }
    });
    ASSERT_EQ(host.run(), 0);

    const std::vector<std::string> names = filesIn(shots);
    ASSERT_EQ(names, (std::vector<std::string> { "view_1000_001.png", "view_1001_002.png", "view_1001_003_end.png" }));
    EXPECT_EQ(centreOf(shots + "/view_1000_001.png"), Color4B(0, 200, 0, 255));
    EXPECT_EQ(centreOf(shots + "/view_1001_002.png"), Color4B(200, 0, 0, 255)) << "taken after the fade, not during it";
    EXPECT_EQ(centreOf(shots + "/view_1001_003_end.png"), Color4B(200, 0, 0, 255));
}

TEST_F(HostScreenshots, AWalkShotOfAViewPicturesItsSceneNotTheOneBeforeIt)
{
    // The client asks for view 8 between two steps; the director starts the change only in the next
    // step, so for one gap the view id names a scene that is not running yet.
    const std::string shots = writableFolder().file("shots");
    const std::string walk = writableFolder().file("road.walk");
    {
        FILE* file = std::fopen(walk.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("view 8\nshot after\n", file);
        std::fclose(file);
    }
    DesktopHost::Options options = testHostOptions(writableFolder(), shots);
    options.walkFile = walk;
    DesktopHost host(options);
    int view = 7;
    int frame = 0;
    host.setViewIdProvider([&view] { return view; });
    host.setLauncher([] {
        Director::shared().runWithScene(sceneOf(Color4B(0, 200, 0, 255)));
        return true;
    });
    const int pump = Director::shared().addBetweenStepsPump([&frame, &view] {
        if (++frame == 5) {
            Director::shared().replaceScene(sceneOf(Color4B(200, 0, 0, 255)));
            view = 8;
        }
    });
    ASSERT_EQ(host.run(), 0);
    Director::shared().removeBetweenStepsPump(pump);
    const std::vector<std::string> names = filesIn(shots);
    const auto shot = std::find(names.begin(), names.end(), "view_8_003_after.png");
    ASSERT_NE(shot, names.end()) << ::testing::PrintToString(names);
    EXPECT_EQ(centreOf(shots + "/" + *shot), Color4B(200, 0, 0, 255));
}

TEST(HostScreenshotsBinary, StartUpRunWritesItsPictures)
{
    // The real start-up against the local servers: logo, loading screen, home page, each pictured
    // once its fade has ended, then the end picture.
    const std::string shots = ::testing::TempDir() + "host-shots-" + std::to_string(getpid());
    const std::string cmd = std::string(DICE_LOCAL_RUN_BINARY) + " " + DICE_RESOURCES + " " + DICE_TEST_FIXTURES
        + "/tables " + DICE_DESKTOP_BINARY + " --until-view 1002 --seconds 90 --screenshot " + shots;
    const HostRun run = runCommand(cmd);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> names = filesIn(shots);
    ASSERT_GE(names.size(), 3u) << run.output;
    for (const char* view : { "view_1000_", "view_1001_", "view_1002_" }) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
            [view](const std::string& name) { return name.rfind(view, 0) == 0; }))
            << view << " missing; output:\n" << run.output;
    }
    EXPECT_EQ(names.front(), "view_1000_001.png");
    EXPECT_NE(names.back().find("_end.png"), std::string::npos) << names.back();
    for (const std::string& name : names) {
        RasterImage image;
        EXPECT_TRUE(ImageDecoder::decodeFile(shots + "/" + name, image)) << name;
        EXPECT_EQ(image.width(), 960) << name;
        EXPECT_EQ(image.height(), 640) << name;
        std::remove((shots + "/" + name).c_str());
    }
    rmdir(shots.c_str());
}

TEST(HostScreenshotsBinary, AFolderThatCannotBeMadeEndsTheRunAtOnce)
{
    const HostRun run = runHost("--frames 5 --fast --screenshot /proc/no-pictures-here");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("cannot create the screenshot folder"), std::string::npos) << run.output;

    DesktopHost::Options options;
    std::string error;
    EXPECT_FALSE(DesktopHost::parseOptions({ "--screenshot" }, options, error));
    EXPECT_TRUE(DesktopHost::parseOptions({ "--screenshot", "/tmp/x" }, options, error));
    EXPECT_EQ(options.screenshotDir, "/tmp/x");
}

// What a named shot of a walk must show, beyond being a whole 960 x 640 picture of its view.
using ShotCheck = std::function<void(const RasterImage& picture)>;
// A design point (origin at the bottom left) of a 960 x 640 picture.
Color4B designPixel(const RasterImage& picture, int x, int y) { return picture.pixel(x, 639 - y); }
bool near(const Color4B& a, const Color4B& b)
{
    auto close = [](int p, int q) { return p - q <= 2 && q - p <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}
// A tutorial room's picture: the table's background at an empty point (700, 600), and something else
// at (x, y).
ShotCheck tableShows(int x, int y, const char* what)
{
    return [x, y, what](const RasterImage& picture) {
        EXPECT_FALSE(near(designPixel(picture, x, y), designPixel(picture, 700, 600))) << what;
    };
}
// A piece that stands out of what lies beside it: the picture differs at (x, y) and at (besideX,
// besideY), which would show the same without the piece.
ShotCheck standsOut(int x, int y, int besideX, int besideY, const char* what)
{
    return [=](const RasterImage& picture) {
        EXPECT_FALSE(near(designPixel(picture, x, y), designPixel(picture, besideX, besideY))) << what;
    };
}
const std::map<std::string, ShotCheck>& roadShotChecks()
{
    // An account dialog: its colour mask darkens the screen behind it, and its window (x 180..780,
    // y 130..510) stands out in full (no fade left over it).
    static const ShotCheck masked = [](const RasterImage& picture) {
        for (const auto& corner : { std::make_pair(5, 5), std::make_pair(954, 634) }) {
            const Color4B c = picture.pixel(corner.first, corner.second);
            EXPECT_LT(std::max({ c.r, c.g, c.b }), 90) << "at " << corner.first << "," << corner.second;
        }
        const Color4B window = picture.pixel(200, 640 - 150);
        EXPECT_GT(std::max({ window.r, window.g, window.b }), 90) << "inside the window";
    };
    static const std::map<std::string, ShotCheck> checks = {
        { "login_window", masked },
        { "login_dialog", masked },
        // The home page's own background behind its widgets, and the tutorial's speech bubble at the
        // bottom (its panel at (140, 10)).
        { "home_guide",
            [](const RasterImage& picture) {
                EXPECT_PRED2(near, designPixel(picture, 20, 300), Color4B(55, 29, 70, 255)) << "background";
                EXPECT_PRED2(near, designPixel(picture, 300, 40), Color4B(250, 240, 200, 255)) << "bubble";
            } },
        // The stage hall's own background around the map, and stage 1's button standing out of it.
        { "hall_guide",
            [](const RasterImage& picture) {
                EXPECT_PRED2(near, designPixel(picture, 480, 600), Color4B(24, 32, 56, 255)) << "background";
                EXPECT_FALSE(near(designPixel(picture, 200, 350), Color4B(24, 32, 56, 255))) << "stage 1";
            } },
        // The stage dialog's mask darkens the hall around its tab panel (y 24..424), which stands out.
        { "stage_guide",
            [](const RasterImage& picture) {
                const Color4B corner = designPixel(picture, 5, 635);
                EXPECT_LT(std::max({ corner.r, corner.g, corner.b }), 40) << "masked corner";
                const Color4B panel = designPixel(picture, 700, 300);
                EXPECT_GT(std::max({ panel.r, panel.g, panel.b }), 90) << "tab panel";
            } },
        // The tutorial rooms: against the table's own background (an empty point of it), the piece
        // the picture is about stands out.
        // The ready prompt with its pointer over it, and the text box.
        { "dice_ready",
            [](const RasterImage& picture) {
                tableShows(300, 400, "the ready prompt")(picture);
                standsOut(500, 350, 300, 350, "the pointer over the prompt")(picture);
                tableShows(860, 240, "the text box")(picture);
            } },
        // The face picker under the count button, against the table right of it.
        { "dice_picker", standsOut(543, 275, 700, 275, "the face picker") },
        { "dice_count", tableShows(370, 300, "the count panel") },
        // The first bar card's level badge, against a corner of the card's own picture.
        { "dice_cards", standsOut(70, 60, 12, 72, "the level badge") },
        // The pointer over the open button's right end, against its left end; the opponent's bid.
        { "card_open",
            [](const RasterImage& picture) {
                standsOut(785, 215, 660, 215, "the pointer at the open button")(picture);
                tableShows(610, 530, "the opponent's bid")(picture);
            } },
        // The drinking frames over the opponent's seat, against the seat beside them.
        { "card_drink", standsOut(500, 499, 470, 499, "the drinking frames") },
        { "card_bag", tableShows(438, 120, "the coin bag") },
    };
    return checks;
}

// The views a host run printed ("view N" lines), in order.
std::vector<int> viewsPrinted(const std::string& output)
{
    std::vector<int> views;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        int view = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "view %d%c", &view, &rest) == 1) {
            views.push_back(view);
        }
    }
    return views;
}

// What a walk's run must show beyond its own shots.
struct WalkExpectations
{
    // The views the host shows, in order (not checked when empty).
    std::vector<int> views;
    // Shots the walk must take (each is then checked as every shot is).
    std::vector<std::string> shots;
    // Pairs of shots that must picture different screens: what the steps between them did shows.
    std::vector<std::pair<std::string, std::string>> differing;
};

// How many pixels two pictures of one size do not share.
size_t pixelsApart(const RasterImage& a, const RasterImage& b)
{
    size_t apart = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y) {
        for (int x = 0; x < a.width() && x < b.width(); ++x) {
            const Color4B p = a.pixel(x, y);
            const Color4B q = b.pixel(x, y);
            apart += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    }
    return apart;
}

// Plays a walk against the local servers on a new device (the launcher's options first): every step
// must pass, and each "shot" must leave its picture, named after the view of the walk's last "view"
// step before it.
void checkWalk(const std::string& walkFile, const std::string& launcherOptions, const WalkExpectations& expect = {})
{
    std::ifstream file(walkFile);
    std::ostringstream text;
    text << file.rdbuf();
    std::vector<RoadWalk::Step> steps;
    std::string error;
    ASSERT_TRUE(RoadWalk::parse(text.str(), steps, error)) << error;
    for (const std::string& name : expect.shots) {
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
            [&](const RoadWalk::Step& step) { return step.kind == RoadWalk::Kind::Shot && step.name == name; }))
            << "the walk takes no shot " << name;
    }

    const std::string shots = ::testing::TempDir() + "road-shots-" + std::to_string(getpid());
    const HostRun run = runCommand(std::string(DICE_LOCAL_RUN_BINARY) + " " + DICE_RESOURCES + " " + DICE_TEST_FIXTURES
        + "/tables " + DICE_DESKTOP_BINARY + " " + launcherOptions + " --walk " + walkFile + " --fast --screenshot "
        + shots);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("walk: done"), std::string::npos) << run.output;
    if (!expect.views.empty()) {
        EXPECT_EQ(viewsPrinted(run.output), expect.views);
    }

    const std::vector<std::string> names = filesIn(shots);
    std::map<std::string, RasterImage> compared;
    for (const auto& pair : expect.differing) {
        compared[pair.first];
        compared[pair.second];
    }
    int view = -1;
    for (const RoadWalk::Step& step : steps) {
        if (step.kind == RoadWalk::Kind::View) {
            view = step.view;
        }
        if (step.kind != RoadWalk::Kind::Shot) {
            continue;
        }
        const std::string prefix = "view_" + std::to_string(view) + "_";
        const std::string suffix = "_" + step.name + ".png";
        const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
            return name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 3 + suffix.size()
                && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
        ASSERT_NE(found, names.end()) << "shot " << step.name << " of view " << view << " missing; output:\n"
                                      << run.output;
        RasterImage picture;
        ASSERT_TRUE(ImageDecoder::decodeFile(shots + "/" + *found, picture)) << *found;
        EXPECT_EQ(picture.width(), 960) << *found;
        EXPECT_EQ(picture.height(), 640) << *found;
        const auto check = roadShotChecks().find(step.name);
        if (check != roadShotChecks().end()) {
            SCOPED_TRACE("shot " + step.name);
            check->second(picture);
        }
        const auto kept = compared.find(step.name);
        if (kept != compared.end()) {
            kept->second = std::move(picture);
        }
    }
    // A few hundred pixels: a label's digits, a marker, a stamp.
    constexpr size_t kSeenChange = 200;
    for (const auto& pair : expect.differing) {
        EXPECT_GE(pixelsApart(compared[pair.first], compared[pair.second]), kSeenChange)
            << pair.first << " and " << pair.second << " picture the same screen";
    }
    for (const std::string& name : names) {
        std::remove((shots + "/" + name).c_str());
    }
    rmdir(shots.c_str());
}

TEST(HostScreenshotsBinary, RoadWalkWritesEveryNamedShot)
{
    // A new guest: the home page's tutorial, the hall's guide into the dice tutorial, the card
    // tutorial, then one whole game at the sample table and back to the hall.
    WalkExpectations expect;
    expect.views = { 1000, 1001, 1002, 1004, 1006, 1004, 1007, 1004, 1005, 1004 };
    expect.shots = { "home_guide", "hall_guide", "stage_guide", "dice_ready", "dice_picker", "dice_count",
        "dice_cards", "card_open", "card_drink", "card_bag", "hall_full", "stage_tasks", "room_ready",
        "room_fastbuy", "room_buyitem", "room_coins_short", "room_no_diamonds", "room_chat", "room_face",
        "room_face_shown", "room_start", "room_turn", "room_picked", "room_bids", "room_count", "room_result",
        "room_drunk", "room_coins", "room_markers", "room_gameover", "room_settings", "hall_back" };
    // Each step of the game between two of its shots changes the table.
    expect.differing = { { "hall_full", "stage_tasks" }, { "room_ready", "room_fastbuy" },
        { "room_face", "room_face_shown" }, { "room_ready", "room_start" }, { "room_start", "room_turn" },
        { "room_turn", "room_picked" }, { "room_picked", "room_bids" }, { "room_bids", "room_count" },
        { "room_count", "room_result" }, { "room_result", "room_drunk" }, { "room_drunk", "room_coins" },
        { "room_coins", "room_markers" }, { "room_markers", "room_gameover" }, { "room_gameover", "room_settings" },
        { "hall_full", "hall_back" } };
    checkWalk(DICE_ROAD_WALK, "", expect);
}

TEST(HostScreenshotsBinary, RefusedLoginWalkShowsTheLoginWindowAndTheLogInDialog)
{
    checkWalk(DICE_LOGIN_REFUSED_WALK, "--refuse-login");
}

TEST(HostScreenshotsBinary, AloneWalkWaitsAtAnEmptyTableAndIsTakenBackToTheHall)
{
    WalkExpectations expect;
    expect.views = { 1000, 1001, 1002, 1004, 1005, 1004 };
    expect.shots = { "room_wait" };
    checkWalk(DICE_ALONE_WALK, "--bots 0", expect);
}
