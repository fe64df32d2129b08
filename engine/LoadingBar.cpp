/*
 * Shows a percentage of a picture by changing what the renderer draws, while the widget keeps its
 * full size. A new picture or nine-slice mode goes through refresh, which calls showPicture and
 * then lays out; a new percentage only repeats the layout.
 */
#include "engine/LoadingBar.h"

#include <algorithm>

#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"

namespace engine {

LoadingBar* LoadingBar::create(const std::string& path, int percent)
{
    LoadingBar* bar = new LoadingBar();
    bar->loadTexture(path);
    bar->setPercent(percent);
    bar->autorelease();
    return bar;
}

void LoadingBar::loadTexture(const std::string& path)
{
    m_picture = path;
    Size picture;
    // The size is taken before refresh, so the layout already works with it. If the picture's size
    // can't be read, the old size stays.
    if (!m_nineSlice && pictureSize(path, picture)) {
        setSize(picture);
    }
    refresh();
}

void LoadingBar::setPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    layoutRenderers();
}

void LoadingBar::refresh()
{
    showPicture(m_renderer, m_picture, m_nineSlice, m_capInsets);
    layoutRenderers();
}

void LoadingBar::layoutRenderers()
{
    if (m_renderer == nullptr) {
        return;
    }
    // The filled part only: from the left (or right) edge, percent of the width.
    const Rect r = localRect();
    const bool fromRight = m_direction == BarDirection::FromRight;
    m_renderer->setAnchorPoint(Point(fromRight ? 1.0f : 0.0f, getAnchorPoint().y));
    m_renderer->setPosition(Point(fromRight ? r.maxX() : r.minX(), 0));
    const float fraction = static_cast<float>(m_percent) / 100.0f;
    // A nine-slice is narrowed to the filled width, while a plain sprite is cropped.
    if (auto* nine = dynamic_cast<NineSliceSprite*>(m_renderer)) {
        nine->setPreferredSize(Size(filledWidth(), r.size.height));
    } else if (auto* sprite = dynamic_cast<Sprite*>(m_renderer)) {
        const Size pixels = sprite->getTexturePixelSize();
        // At 25 percent from the right, a texture 200 wide is cropped to start at 150 with width
        // 50. The scale still uses the full 200, so in a widget 100 wide the crop covers 25.
        sprite->setTextureRect(Rect(fromRight ? pixels.width * (1 - fraction) : 0, 0, pixels.width * fraction, pixels.height));
        sprite->setScaleX(pixels.width > 0 ? r.size.width / pixels.width : 1);
        sprite->setScaleY(pixels.height > 0 ? r.size.height / pixels.height : 1);
    }
}

void LoadingBar::setNineSlice(bool nineSlice, const Rect& capInsets)
{
    m_nineSlice = nineSlice;
    m_capInsets = capInsets;
    refresh();
}

float LoadingBar::filledWidth() const { return size().width * static_cast<float>(m_percent) / 100.0f; }

std::string LoadingBar::debugDetails() const
{
    return Widget::debugDetails() + " picture=" + m_picture + " percent=" + std::to_string(m_percent);
}

} // namespace engine
