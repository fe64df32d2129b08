/*
 * Turns touches and direct sets into one value kept within its limits, and that value into the
 * thumb's x. The touch methods go through followTouch into setValue, which calls the listeners, so
 * a drag and a set from code take the same path.
 */
#include "engine/Slider.h"

#include <algorithm>

#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace engine {

Slider* Slider::create(const std::string& track, const std::string& progress, const std::string& thumb)
{
    TextureCache& cache = TextureCache::shared();
    Texture* trackTexture = cache.addImage(track);
    // All three pictures must load before anything is allocated, so a failure leaves nothing to
    // release.
    if (trackTexture == nullptr || cache.addImage(progress) == nullptr || cache.addImage(thumb) == nullptr) {
        return nullptr;
    }
    Slider* slider = new Slider();
    slider->m_track = track;
    slider->m_progress = progress;
    slider->m_thumb = thumb;
    slider->setContentSize(trackTexture->contentSize());
    slider->autorelease();
    return slider;
}

Slider::Slider() { m_anchor = Point(0.5f, 0.5f); }

void Slider::setMinimumValue(float value)
{
    m_min = value;
    m_max = std::max(m_max, m_min);
    m_value = std::clamp(m_value, m_min, m_max);
}

void Slider::setMaximumValue(float value)
{
    m_max = value;
    m_min = std::min(m_min, m_max);
    m_value = std::clamp(m_value, m_min, m_max);
}

void Slider::setValue(float value)
{
    m_value = std::clamp(value, m_min, m_max);
    // Keeps the slider alive if a listener drops the last other reference to it.
    retain();
    if (m_listenerTarget != nullptr && m_listener != nullptr) {
        (m_listenerTarget->*m_listener)(this);
    }
    if (onValueChanged) {
        // Runs a copy, since the handler may replace onValueChanged while it is running.
        auto handler = onValueChanged;
        handler(this);
    }
    releaseLater();
}

float Slider::thumbX() const
{
    const float range = m_max - m_min;
    // With limits 0 and 10, value 4 and width 200 this gives 80; an empty range gives 0 instead of
    // a division by zero.
    return range > 0 ? (m_value - m_min) / range * getContentSize().width : 0;
}

void Slider::addValueChangedListener(Ref* target, SEL_CallFuncO callback)
{
    m_listenerTarget = target;
    m_listener = callback;
}

void Slider::followTouch(const Point& world)
{
    const float width = getContentSize().width;
    if (width <= 0) {
        return;
    }
    const float x = std::clamp(convertToNodeSpace(world).x, 0.0f, width);
    // The reverse of thumbX: x 50 of 200 with limits 0 and 10 sets 2.5.
    setValue(m_min + x / width * (m_max - m_min));
}

bool Slider::touchBegan(Touch* touch)
{
    if (!m_enabled || !isVisibleWithAncestors()) {
        return false;
    }
    const Size s = getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch->getLocation()))) {
        return false;
    }
    followTouch(touch->getLocation());
    return true;
}

void Slider::touchMoved(Touch* touch) { followTouch(touch->getLocation()); }

void Slider::touchEnded(Touch* touch) { followTouch(touch->getLocation()); }

std::string Slider::debugDetails() const { return "value=" + std::to_string(m_value); }

} // namespace engine
