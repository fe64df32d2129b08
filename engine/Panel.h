#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

// A layout: a rectangle that holds child widgets at absolute positions, with an optional background
// (a colour with its own opacity, and/or a picture) and optional clipping of its children and their
// touches to its rectangle. A touch-enabled panel is a hit target over its whole rectangle.
class Panel : public Widget
{
public:
    static Panel* create();
    static Panel* create(const Size& size);

    Panel();
    const char* kindName() const override { return "Panel"; }
    std::string debugDetails() const override;

    void setBackgroundColor(const Color3B& color, uint8_t opacity = 255);
    void clearBackgroundColor() { m_hasBackgroundColor = false; }
    bool hasBackgroundColor() const { return m_hasBackgroundColor; }
    const Color3B& backgroundColor() const { return m_backgroundColor; }
    uint8_t backgroundOpacity() const { return m_backgroundOpacity; }

    // An empty path removes the picture.
    void setBackgroundImage(const std::string& path);
    const std::string& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundNineSlice(bool nineSlice, const Rect& capInsets = Rect());
    bool isBackgroundNineSlice() const { return m_backgroundNineSlice; }

protected:
    void layoutRenderers() override { coverRectangle(m_renderer); }

private:
    Node* m_renderer = nullptr;
    bool m_hasBackgroundColor = false;
    Color3B m_backgroundColor;
    uint8_t m_backgroundOpacity = 255;
    std::string m_backgroundImage;
    bool m_backgroundNineSlice = false;
    Rect m_capInsets;
};

} // namespace engine
