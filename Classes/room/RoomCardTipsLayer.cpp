/*
 * Measures the text, sizes a bubble around it and stands bubble and tail in one group at the
 * chosen slot's place. A later call replaces the group, so one tip at most is shown.
 */
#include "room/RoomCardTipsLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/TextMetric.h"
#include "framework/FontHepler.h"

namespace {
// The tail point is in the group's space, the group point in the layer's.
struct TipPlace
{
    engine::Point tail;
    engine::Point group;
};
// By card slot index: where the tail sits on the bubble and where the group stands.
const TipPlace kPlaces[] = {
    { { 30, -7 }, { 135, 110 } },
    { { 100, -7 }, { 150, 110 } },
    { { 100, -7 }, { 240, 110 } },
    { { 100, -7 }, { 330, 110 } },
};
} // namespace

RoomCardTipsLayer* RoomCardTipsLayer::create()
{
    return engine::make<RoomCardTipsLayer>();
}

bool RoomCardTipsLayer::init()
{
    if (!initWithNone()) {
        return false;
    }
    setDialogTouch(true);
    setCloseBtnShow(false);
    setOpenAnimation(false);
    changePriorityWithMenu(kTouchPriority);
    setPosition(engine::Point(0, 0));
    return true;
}

void RoomCardTipsLayer::showTips(int index, const std::string& text)
{
    if (index < 0 || index >= static_cast<int>(sizeof kPlaces / sizeof kPlaces[0])) {
        return;
    }
    const engine::Size measured = engine::TextMetric::contentSize(text, kFontSize);
    // An empty text may measure no height; the font size then stands in for one line.
    const float lineHeight = measured.height > 0 ? measured.height : kFontSize;
    // The cast drops the fraction, so a width of 200.6 still counts as one line and keeps its full
    // width.
    if (static_cast<int>(measured.width) > kMaxTextWidth) {
        m_textWidth = kMaxTextWidth;
        // A text 450 wide gives 450 / 200 = 2.25, rounded up to 3 lines.
        m_nLines = static_cast<int>(std::ceil(measured.width / kMaxTextWidth));
    } else {
        m_textWidth = measured.width;
        m_nLines = 1;
    }
    const float textHeight = lineHeight * static_cast<float>(m_nLines);

    auto* label = engine::Label::create(text, FontHepler::getLbFontName(), kFontSize,
                                        engine::Size(m_textWidth, textHeight + 10),
                                        engine::HorizontalAlignment::Left, engine::VerticalAlignment::Center);
    auto* bubble = engine::NineSliceSprite::create(kBubblePicture);
    auto* tail = engine::Sprite::create(kTailPicture);
    // Checked before the old group is removed, so a piece that cannot be created leaves the
    // previous tip on screen.
    if (label == nullptr || bubble == nullptr || tail == nullptr) {
        return;
    }
    label->setColor(engine::Color3B(255, 255, 255));
    // Three lines of 24 make a text height of 72 and a bubble of 92, unless the picture itself is
    // taller; the bubble never shrinks below the picture's own height.
    const float bubbleHeight = std::max(textHeight + 20, bubble->getOriginalSize().height);
    bubble->setAnchorPoint(engine::Point(0, 0));
    bubble->setPreferredSize(engine::Size(m_textWidth + 30, bubbleHeight));
    label->setPosition(engine::Point((m_textWidth + 30) / 2, bubbleHeight / 2));
    bubble->addChild(label);

    const TipPlace& place = kPlaces[index];
    tail->setAnchorPoint(engine::Point(0, 0.5f));
    tail->setPosition(place.tail);

    if (m_pGroup != nullptr) {
        m_pGroup->removeFromParent(true);
    }
    m_pGroup = engine::Node::create();
    m_pGroup->setAnchorPoint(engine::Point(0.5f, 0));
    // Text 200 wide makes a bubble of 230 and a group of 240. The bottom-centre anchor uses this
    // size, so the group spreads evenly to both sides of its place.
    m_pGroup->setContentSize(engine::Size(m_textWidth + 30 + 10, bubbleHeight));
    m_pGroup->addChild(bubble);
    m_pGroup->addChild(tail);
    m_pGroup->setPosition(place.group);
    addChild(m_pGroup);
    // Needed on each call, since the node registered before has just been removed.
    setInsideNode(m_pGroup);
}
