#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

namespace engine {
class ShaderProgram;
}

// A sprite drawn in shades of grey, for locked or unavailable items. Its shader turns every texel
// (r, g, b, a) into grey = 0.299 r + 0.587 g + 0.114 b and shows (grey f, grey f, grey f, a f), where f
// is the grey factor; the vertex colour is not used. Setting the opacity also sets f = opacity / 255,
// so a dimmed grey sprite is both darker and more transparent.
class QuenGraySprite : public engine::Sprite
{
public:
    // Null when the picture is missing.
    static QuenGraySprite* create(const std::string& fileName);
    // A grey copy showing the same texture and rectangle as `sprite`; null without a sprite or texture.
    static QuenGraySprite* create(const engine::Sprite* sprite);

    // The grey formula on one pixel: what the shader outputs for texel colour (r, g, b, a) at factor f.
    // Channels are rounded to the nearest byte and kept within 0..255.
    static engine::Color4B grayPixel(const engine::Color4B& texel, float factor);
    // The fragment program for a factor.
    static std::string fragmentSource(float factor);

    QuenGraySprite() = default;
    const char* kindName() const override { return "QuenGraySprite"; }
    std::string debugDetails() const override;

    // The normal opacity, and a grey factor of opacity / 255 with the shader rebuilt for it.
    void setOpacity(uint8_t opacity) override;
    float getGrayFactor() const { return m_fGrayFactor; }

    // The plain textured quad with the grey shader and the sprite's blend function.
    void draw() override;

private:
    // A fresh, linked program for the current factor; false (and the sprite keeps its program) when
    // one cannot be made.
    bool buildShader();

    float m_fGrayFactor = 1.0f;
};
