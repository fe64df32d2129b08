/*
 * Puts one red label in a layer and starts its timed actions during initialisation, so the caller
 * has nothing further to start. create() turns away a null text before init() runs, which is why
 * init() passes the pointer to the label unchecked.
 */
#include "widgets/TextMessageLayer.h"

#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Make.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"

namespace {
const char* const kFont = "Arial";
constexpr float kFontSize = 28;
const engine::Point kPlace(480, 448);
const engine::Color3B kRed(255, 0, 0);
} // namespace

TextMessageLayer* TextMessageLayer::create(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    return engine::make<TextMessageLayer>(text);
}

bool TextMessageLayer::init(const char* text)
{
    m_pLabel = engine::Label::create("", kFont, kFontSize);
    // Leaving here happens before a child or an action is attached.
    if (m_pLabel == nullptr) {
        return false;
    }
    m_pLabel->setString(text);
    m_pLabel->setColor(kRed);
    m_pLabel->setPosition(kPlace);
    addChild(m_pLabel, kLabelZ);
    runAction(engine::Sequence::create(
        { engine::FadeIn::create(kFadeSeconds), engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create() }));
    return true;
}
