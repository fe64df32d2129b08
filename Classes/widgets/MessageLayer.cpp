/*
 * Builds a notice from a picture and a label, then lets one action sequence time its whole life. A
 * touch can end it sooner through touchBegan.
 */
#include "widgets/MessageLayer.h"

#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Make.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace {
const char* const kBackground = "pic/messagebg.png";
const char* const kFont = "Arial";
constexpr float kFontSize = 28;
const engine::Point kCentre(480, 320);
} // namespace

MessageLayer* MessageLayer::create(const char* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    return engine::make<MessageLayer>(text);
}

bool MessageLayer::init(const char* text)
{
    m_pBackground = engine::Sprite::create(kBackground);
    m_pLabel = engine::Label::create("", kFont, kFontSize);
    if (m_pBackground == nullptr || m_pLabel == nullptr) {
        return false;
    }
    m_pBackground->setPosition(kCentre);
    addChild(m_pBackground, 0, kBackgroundTag);
    m_pLabel->setString(text);
    m_pLabel->setPosition(kCentre);
    addChild(m_pLabel, kLabelZ);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    runAction(engine::Sequence::create(
        { engine::FadeIn::create(kFadeSeconds), engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create() }));
    return true;
}

bool MessageLayer::touchBegan(engine::Touch* touch)
{
    const engine::Point at = convertTouchToNodeSpace(touch);
    // The label's bounding box is in the space of its parent, this layer, so the touch is
    // converted to that space first.
    if (!m_pLabel->boundingBox().containsPoint(at)) {
        removeFromParent(true);
    }
    // The closing touch is taken too, so it does not also press something below. The layer may
    // already be destroyed here: use no member after removeFromParent.
    return true;
}
