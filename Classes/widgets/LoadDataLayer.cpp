/*
 * Asks FuncHelper for a random tip and puts it in a single label. The tip is drawn once, in init,
 * so a layer keeps its text for life and only a new layer draws another.
 */
#include "widgets/LoadDataLayer.h"

#include <iterator>

#include "data/DataManager.h"
#include "engine/Label.h"
#include "engine/Make.h"
#include "framework/FuncHelper.h"

namespace {
const char* const kFont = "Arial";
constexpr float kFontSize = 28;
const engine::Point kPlace(480, 384);
} // namespace

LoadDataLayer* LoadDataLayer::create()
{
    return engine::make<LoadDataLayer>();
}

bool LoadDataLayer::init()
{
    std::string tip;
    FuncHelper::getRandomLoadingTip(tip);
    m_pLabel = engine::Label::create(tip, kFont, kFontSize, engine::Size(), engine::HorizontalAlignment::Left);
    if (m_pLabel == nullptr) {
        return false;
    }
    m_pLabel->setPosition(kPlace);
    addChild(m_pLabel);
    return true;
}
