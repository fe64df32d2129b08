/*
 * Filters touches through a list of world rectangles and paints a darkness with a hole in it.
 * touchBegan and holdsBackAt apply the same rectangle test, so change them together. The highlight
 * is separate: setting it lets no touch through.
 */
#include "widgets/PlayerGuideLayer.h"

#include "engine/BlendFunc.h"
#include "engine/Make.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widget.h"
#include "framework/ViewManager.h"

namespace {
const char* const kHolePicture = "pic/profile_tishi.png";
}

PlayerGuideLayer* PlayerGuideLayer::create()
{
    return engine::make<PlayerGuideLayer>();
}

engine::Rect PlayerGuideLayer::widgetRect(const engine::Widget* widget)
{
    const engine::Point at = widget->worldPosition();
    const engine::Size size = widget->size();
    // From centre to lower left corner: a 100 x 40 control at (480, 320) gives the origin (430,
    // 300).
    return engine::Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}

bool PlayerGuideLayer::init()
{
    m_pDarkness = engine::RenderTexture::create(960, 640);
    if (m_pDarkness == nullptr) {
        return false;
    }
    m_pDarkness->setPosition(480, 320);
    m_pDarkness->clear(0, 0, 0, 0);
    addChild(m_pDarkness, kDarknessZ);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void PlayerGuideLayer::exit()
{
    engine::Layer::exit();
    ViewManager::GetInstance()->clearResource();
}

bool PlayerGuideLayer::touchBegan(engine::Touch* touch)
{
    const engine::Point& location = touch->getLocation();
    for (const engine::Rect& rect : m_touchRects) {
        if (rect.containsPoint(location)) {
            return false;
        }
    }
    return true;
}

bool PlayerGuideLayer::holdsBackAt(const engine::Point& location) const
{
    // With its touch off the layer holds nothing back, whatever the rectangles are.
    if (!isTouchRegistered()) {
        return false;
    }
    for (const engine::Rect& rect : m_touchRects) {
        if (rect.containsPoint(location)) {
            return false;
        }
    }
    return true;
}

void PlayerGuideLayer::setHighlightRect(const engine::Rect& rect)
{
    // Repaints the whole texture, so the hole of an earlier call is gone.
    m_pDarkness->beginWithClear(0, 0, 0, kDarkness);
    if (engine::Sprite* hole = engine::Sprite::create(kHolePicture)) {
        const engine::Size picture = hole->getContentSize();
        hole->setAnchorPoint(engine::Point(0, 0));
        hole->setPosition(rect.origin);
        if (picture.width > 0 && picture.height > 0) {
            // A rectangle 200 wide over a picture 50 wide gives a scale of 4.
            hole->setScaleX(rect.size.width / picture.width);
            hole->setScaleY(rect.size.height / picture.height);
        }
        // The picture adds no colour; it multiplies what is there by 1 - its alpha. An opaque
        // pixel takes the 0.8 darkness to 0, one of alpha 0.5 leaves 0.4.
        hole->setBlendFunc({ engine::BlendFunc::kZero, engine::BlendFunc::kOneMinusSourceAlpha });
        // Has to happen between beginWithClear and end to be drawn into the texture.
        hole->visit();
    }
    m_pDarkness->end();
    m_highlight = rect;
}
