/*
 * Builds a tip bubble sized to its text and registers it as the inside area of the modal dialog. A
 * subclass runs initBubble first and then showBubble, which may be called again to replace the
 * bubble.
 */
#include "lobby/HallTipsBubbleLayer.h"

#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/TextMetric.h"
#include "framework/FontHepler.h"

#include <cmath>

namespace {
const char* const kBackground = "pic/room_tips01.png";
const char* const kTail = "pic/room_tips02.png";
} // namespace

bool HallTipsBubbleLayer::initBubble()
{
    if (!initWithNone()) {
        return false;
    }
    setCloseBtnShow(false);
    setDialogTouch(true);
    setOpenAnimation(false);
    changePriorityWithMenu(kTouchPriority);
    return true;
}

void HallTipsBubbleLayer::showBubble(const std::string& text, const engine::Point& tailAt, const engine::Point& bubbleAt)
{
    // Removing the bubble node takes its background, text and tail along; the member pointers to
    // them are set anew further down.
    if (m_pBubble != nullptr) {
        m_pBubble->removeFromParent(true);
        m_pBubble = nullptr;
    }
    const float measured = engine::TextMetric::lineWidth(text, kFontSize);
    const float lineHeight = kFontSize;
    float width = measured;
    m_lines = 1;
    // Text up to one point too wide still counts as a single line. A measured width of 450 gives
    // width 200 and ceil(450 / 200) = 3 lines, so the label is 70 high and the background 230 by
    // 80.
    if (measured >= kLineWidth + 1) {
        width = kLineWidth;
        m_lines = static_cast<int>(std::ceil(measured / kLineWidth));
    }
    m_pText = engine::Label::create(text, FontHepler::getLbFontName(), kFontSize,
        engine::Size(width, lineHeight * m_lines + 10), engine::HorizontalAlignment::Left,
        engine::VerticalAlignment::Center);
    m_pText->setColor(engine::Color3B(255, 255, 255));

    m_pBackground = engine::NineSliceSprite::create(kBackground);
    engine::Size backgroundSize(width + 30, lineHeight * m_lines + 20);
    if (m_pBackground != nullptr) {
        // The picture's own height is the lower limit, so short texts do not squash it.
        backgroundSize.height = std::max(backgroundSize.height, m_pBackground->getOriginalSize().height);
        m_pBackground->setPreferredSize(backgroundSize);
        m_pBackground->setAnchorPoint(engine::Point(0, 0));
        m_pBackground->setPosition(engine::Point(0, 0));
    }
    m_pBubble = engine::Node::create();
    m_pBubble->setAnchorPoint(engine::Point(0.5f, 0));
    m_pBubble->setContentSize(engine::Size(backgroundSize.width + 10, backgroundSize.height));
    m_pBubble->setPosition(bubbleAt);
    if (m_pBackground != nullptr) {
        m_pBubble->addChild(m_pBackground);
    }
    // Uses the computed size, so the text is placed even when the background picture could not be
    // made.
    m_pText->setPosition(engine::Point(backgroundSize.width / 2, backgroundSize.height / 2));
    m_pBubble->addChild(m_pText, 1);
    if (engine::Sprite* tail = engine::Sprite::create(kTail)) {
        tail->setAnchorPoint(engine::Point(0, 0.5f));
        tail->setPosition(tailAt);
        m_pBubble->addChild(tail, 1);
    }
    addChild(m_pBubble);
    // A tap outside the bubble closes the dialog.
    setInsideNode(m_pBubble);
}
