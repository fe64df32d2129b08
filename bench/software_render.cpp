// One picture of a 960 x 640 screen of 300 nodes drawn in software: a colour layer, a nine-slice
// window, 200 sprites (some turned, scaled or faded) and 98 labels. The pictures are made at start in a
// temporary package folder; decoded pictures and rendered texts stay cached between pictures, as in
// the desktop host.
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/FileAccess.h"
#include "engine/ImageRegistry.h"
#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/RasterImage.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Red grows to the right and green downwards; a 12-pixel border has blue 40 instead of 200. The
// ring flag affects only alpha: 255 everywhere when set, otherwise rising from 128 at the left, to
// 128 + 63 * 127 / 64 = 253 in the last column of a 64-pixel picture. That gives the sprites real
// blending work.
RasterImage gradient(int w, int h, bool ring)
{
    RasterImage image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 12 || y < 12 || x >= w - 12 || y >= h - 12;
            const uint8_t a = ring ? 255 : static_cast<uint8_t>(128 + (x * 127) / w);
            image.setPixel(x, y,
                Color4B(static_cast<uint8_t>(x * 255 / w), static_cast<uint8_t>(y * 255 / h), edge ? 40 : 200, a));
        }
    }
    return image;
}

// Returns the folder without a trailing slash, or an empty string when it could not be made.
std::string makePackage()
{
    char folder[] = "/tmp/dice-bench-render-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        return std::string();
    }
    const std::string root = folder;
    gradient(64, 64, false).savePng(root + "/sprite.png");
    gradient(40, 40, false).savePng(root + "/icon.png");
    gradient(96, 96, true).savePng(root + "/window.png");
    return root;
}

// The pictures go first because remove takes a folder only when it is empty. A picture added to
// makePackage must be added to this list too.
void removePackage(const std::string& root)
{
    for (const char* name : { "sprite.png", "icon.png", "window.png" }) {
        std::remove((root + "/" + name).c_str());
    }
    std::remove(root.c_str());
}

// Runs before and after the benchmark so that no scene, timer, action or texture passes from one
// to another. The pool is drained after the Director lets go of its scene, and again at the end
// for objects released by the later resets.
void resetServices()
{
    Director::shared().reset();
    AutoreleasePool::shared().drain();
    Scheduler::shared().reset();
    ActionManager::shared().reset();
    TextureCache::shared().reset();
    ImageRegistry::shared().reset();
    AutoreleasePool::shared().drain();
}

void BM_RenderScreen(benchmark::State& state)
{
    resetServices();
    const std::string root = makePackage();
    FileAccess::shared().setPackageRoot(root);

    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(30, 40, 60, 255)));
    // Counts the colour layer; the scene itself is not counted.
    int nodes = 1;
    // The inner rectangle leaves a 16-pixel border on each side of the 96-pixel picture (16 + 64 +
    // 16).
    NineSliceSprite* window = NineSliceSprite::create("window.png", Rect(0, 0, 96, 96), Rect(16, 16, 64, 64));
    window->setPreferredSize(Size(600, 400));
    window->setPosition(480, 320);
    scene->addChild(window);
    ++nodes;
    for (int i = 0; i < 200; ++i) {
        Sprite* sprite = Sprite::create(i % 3 == 0 ? "icon.png" : "sprite.png");
        // The steps of 37 and 53 scatter the sprites without random numbers, so each run draws the
        // same picture. Positions stay within 20 to 939 across and 20 to 619 down, inside the
        // screen.
        sprite->setPosition(static_cast<float>(20 + (i * 37) % 920), static_cast<float>(20 + (i * 53) % 600));
        // 40 sprites get an angle: i = 5 gives 35 degrees and i = 55 gives 385 % 360 = 25. The
        // scale and opacity steps use 7 and 4, so the effects also occur together on some sprites.
        if (i % 5 == 0) {
            sprite->setRotation(static_cast<float>(i * 7 % 360));
        }
        if (i % 7 == 0) {
            sprite->setScale(1.5f);
        }
        sprite->setOpacity(static_cast<uint8_t>(i % 4 == 0 ? 160 : 255));
        // Orders 0 to 2 mix the sprites; the labels below use 3 and lie over them.
        scene->addChild(sprite, i % 3);
        ++nodes;
    }
    const char* texts[] = { "Score 12345", "Ready", "\xe5\xbc\x80\xe5\xa7\x8b\xe6\xb8\xb8\xe6\x88\x8f", "Bid: 3 x 5",
        "Player name", "\xe9\x87\x91\xe5\xb8\x81 200" };
    // Stops on the node count: 1 + 1 + 200 are there already, which leaves 98 labels. Adding nodes
    // above means fewer labels here.
    for (int i = 0; nodes < 300; ++i) {
        // Six texts and four sizes (18 to 24) repeat together every 12 labels, so there are 12
        // different pairs for the text cache.
        Label* label = Label::create(texts[i % 6], "Arial", static_cast<float>(18 + (i % 4) * 2));
        label->setPosition(static_cast<float>(60 + (i * 71) % 840), static_cast<float>(30 + (i * 29) % 580));
        // Green runs from 200 to 255, the most that fits the byte.
        label->setColor(Color3B(255, static_cast<uint8_t>(200 + i % 56), 120));
        scene->addChild(label, 3);
        ++nodes;
    }
    Director::shared().runWithScene(scene);
    Director::shared().step();

    SoftwareRenderer renderer;
    renderer.renderScreen(); // decodes the pictures and renders the texts once
    for (auto _ : state) {
        // A new picture is returned each time, so its allocation and release are measured along
        // with the drawing.
        RasterImage picture = renderer.renderScreen();
        benchmark::DoNotOptimize(picture.data());
    }
    state.counters["nodes"] = nodes;
    // Text work depends on a font being found, so runs with 1 and with 0 should not be compared.
    state.counters["font"] = renderer.hasFont() ? 1 : 0;
    // The services let go of the scene and its textures before their picture files are deleted.
    resetServices();
    removePackage(root);
}
BENCHMARK(BM_RenderScreen)->Unit(benchmark::kMillisecond);

} // namespace
