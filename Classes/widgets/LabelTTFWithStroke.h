#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"

namespace engine {
class RenderTexture;
class Sprite;
class Texture;
} // namespace engine

// A system-font label with a coloured outline. The text is rendered once into a plain-text sprite,
// which is drawn into an off-screen canvas 24 times around a circle of the outline width in the
// outline colour and once in the middle in the text colour; the label then shows the canvas, so its
// content size is the text size plus twice the outline width each way. The label itself keeps a white
// tint: the colours live in the canvas.
//
// The canvas is stored upside down (as every off-screen picture), so a label that shows one is always
// flipped vertically; an empty text shows nothing.
class LabelTTFWithStroke : public engine::Label
{
public:
    static constexpr float kDefaultStrokeSize = 2;
    // Outline stamps around the circle: every 15 degrees.
    static constexpr int kStrokeSteps = 24;

    // No dimensions, centred horizontally, top-aligned. Null for a size that is not positive.
    static LabelTTFWithStroke* create(const std::string& text, const std::string& font, float size);
    static LabelTTFWithStroke* create(const std::string& text, const std::string& font, float size,
        const engine::Size& dimensions, engine::HorizontalAlignment alignment);
    static LabelTTFWithStroke* create(const std::string& text, const std::string& font, float size,
        const engine::Size& dimensions, engine::HorizontalAlignment alignment,
        engine::VerticalAlignment verticalAlignment);

    LabelTTFWithStroke();
    ~LabelTTFWithStroke() override;
    const char* kindName() const override { return "LabelTTFWithStroke"; }
    std::string debugDetails() const override;

    // A null text is refused and the same text changes nothing; otherwise the label takes it and
    // rebuilds the plain-text sprite and the outline (an empty text clears the canvas).
    void setString(const char* text);
    void setString(const std::string& text) override;
    // The same rebuild at the new dimensions.
    void setDimensions(const engine::Size& dimensions) override;

    void setStrokeSize(float width);
    float getStrokeSize() const { return m_fStrokeSize; }
    void setStrokeColor(const engine::Color3B& color);
    const engine::Color3B& getStrokeColor() const { return m_strokeColor; }
    // The text colour: redraws the text over the outline already drawn.
    void setColor(const engine::Color3B& color) override;
    const engine::Color3B& getTextColor() const { return m_textColor; }

    // Shows the label turned around its vertical axis by the angle (degrees) by moving its camera eye.
    void rotateByY(float degrees);

    // ---- what the label shows
    // The canvas texture, null when nothing is shown.
    engine::Texture* getTexture() const;
    const engine::Rect& getTextureRect() const { return m_textureRect; }
    bool isFlippedY() const { return m_bFlippedY; }
    engine::RenderTexture* getCanvas() const { return m_pCanvas; }
    engine::Sprite* getPlainTextSprite() const { return m_pPlainText; }

    void draw() override;

private:
    bool initWithString(const std::string& text, const std::string& font, float size, const engine::Size& dimensions,
        engine::HorizontalAlignment alignment, engine::VerticalAlignment verticalAlignment);
    // The plain-text sprite from the label's rendered text, then the outline.
    void rebuild();
    void releasePlainText();
    void releaseCanvas();
    void updateStroke();
    // Stamps the plain text at the canvas centre in the text colour (the canvas must be open).
    void drawTextOnCanvas();

    float m_fStrokeSize = kDefaultStrokeSize;
    engine::Color3B m_textColor { 255, 255, 255 };
    engine::Color3B m_strokeColor { 255, 255, 255 };
    engine::Sprite* m_pPlainText = nullptr; // retained
    engine::RenderTexture* m_pCanvas = nullptr; // retained
    engine::Rect m_textureRect;
    bool m_bFlippedY = false;
};
