/*
 * Keeps the fill as the node's own colour and opacity, not in a separate field, and joins them
 * again in getFillColor. A later setColor or setOpacity therefore changes the reported fill too.
 */
#include "engine/ColorLayer.h"

#include "engine/Director.h"

#include <string>

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color)
{
    // The visible size is read once, at creation, so set the design resolution beforehand.
    auto* layer = new ColorLayer(color, Director::shared().visibleSize());
    layer->autorelease();
    return layer;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height)
{
    auto* layer = new ColorLayer(color, Size(width, height));
    layer->autorelease();
    return layer;
}

ColorLayer::ColorLayer(const Color4B& color, const Size& size)
{
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(size);
}

Color4B ColorLayer::getFillColor() const
{
    const Color3B c = getColor();
    return { c.r, c.g, c.b, getOpacity() };
}

std::string ColorLayer::debugDetails() const
{
    const Color4B c = getFillColor();
    return "fill=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ","
        + std::to_string(c.a) + ")";
}

} // namespace engine
