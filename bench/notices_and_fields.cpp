// The shared widgets' heavier paths: an outlined label taking a new text (a new plain-text sprite and
// 25 stamps into a fresh canvas, as shop cards do when they flip), a cursor text field taking 300 bytes
// one character at a time and losing them again by backspace, and a scene showing one text notice in
// place of another.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/AutoreleasePool.h"
#include "engine/ImageRegistry.h"
#include "engine/Keyboard.h"
#include "engine/Log.h"
#include "widgets/BaseScene.h"
#include "widgets/CursorTextField.h"
#include "widgets/LabelTTFWithStroke.h"

using namespace engine;

namespace {

void BM_StrokeLabelNewText(benchmark::State& state)
{
    setLogEnabled(false);
    LabelTTFWithStroke* label = LabelTTFWithStroke::create("x", "Arial", 35);
    label->retain();
    label->setStrokeColor(Color3B(25, 2, 70));
    const std::string texts[2] = { "Buy 1200 coins", "Sold out today" };
    int i = 0;
    for (auto _ : state) {
        label->setString(texts[i ^= 1]);
        benchmark::DoNotOptimize(label->getTexture());
        AutoreleasePool::shared().drain();
    }
    label->release();
    AutoreleasePool::shared().drain();
}

void BM_CursorFieldTypeAndErase300Bytes(benchmark::State& state)
{
    setLogEnabled(false);
    CursorTextField* field = CursorTextField::textFieldWithPlaceHolder("", "Arial", 24, Size(500, 200));
    field->retain();
    field->setMaxLength(300);
    Keyboard& keyboard = Keyboard::shared();
    const std::string hao = "\xE5\xA5\xBD";
    for (auto _ : state) {
        field->openIME();
        for (int i = 0; i < 100; ++i) {
            keyboard.type(i % 2 ? "a" : hao); // 50 x 3 + 50 x 1 = 200 bytes, then 100 more
        }
        for (int i = 0; i < 100; ++i) {
            keyboard.type("b");
        }
        while (!field->getText().empty()) {
            keyboard.backspace();
        }
        field->closeIME();
        AutoreleasePool::shared().drain();
    }
    benchmark::DoNotOptimize(field->getLength());
    field->release();
    AutoreleasePool::shared().drain();
}

void BM_TextNoticeReplacesTheLast(benchmark::State& state)
{
    setLogEnabled(false);
    ImageRegistry::shared().registerImage("pic/messagebg.png", Size(600, 120));
    BaseScene* scene = new BaseScene();
    scene->init();
    for (auto _ : state) {
        scene->showMessage("Your coins were saved to the bank");
        AutoreleasePool::shared().drain();
    }
    benchmark::DoNotOptimize(scene->getChildByTag(BaseScene::kNoticeTag));
    scene->release();
    AutoreleasePool::shared().drain();
}

} // namespace

BENCHMARK(BM_StrokeLabelNewText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorFieldTypeAndErase300Bytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextNoticeReplacesTheLast)->Unit(benchmark::kMicrosecond);
