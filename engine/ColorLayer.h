#pragma once

#include "engine/Layer.h"

namespace engine {

// A layer filled with one colour: the visible area by default, or a given size. Its opacity is the
// colour's alpha. The fill is recorded, never drawn.
class ColorLayer : public Layer
{
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    const char* kindName() const override { return "ColorLayer"; }
    std::string debugDetails() const override;

    Color4B getFillColor() const;
    void setWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void setHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

protected:
    // For layers that are a colour layer and more (made through their own factory).
    ColorLayer(const Color4B& color, const Size& size);
};

} // namespace engine
