/*
 * Draws a sprite in grey through a fragment program generated as text. The grey factor is written
 * into the source as a constant, not passed as a uniform, so setOpacity has to build and link a
 * new program for each change. grayPixel does the same sum on the CPU and must be kept in step
 * with fragmentSource.
 */
#include "widgets/QuenGraySprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {
// The NTSC luma weights.
constexpr float kRed = 0.299f;
constexpr float kGreen = 0.587f;
constexpr float kBlue = 0.114f;

// Rounds before clamping. The limits are longs because lround returns one and std::clamp needs a
// single type.
uint8_t toByte(float value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}
} // namespace

QuenGraySprite* QuenGraySprite::create(const std::string& fileName)
{
    engine::Texture* texture = engine::TextureCache::shared().addImage(fileName);
    if (texture == nullptr) {
        return nullptr;
    }
    QuenGraySprite* sprite = new QuenGraySprite();
    const engine::Size pixels = texture->pixelSize();
    sprite->showTexture(texture, engine::Rect(0, 0, pixels.width, pixels.height), "");
    sprite->buildShader();
    sprite->autorelease();
    return sprite;
}

QuenGraySprite* QuenGraySprite::create(const engine::Sprite* sprite)
{
    if (sprite == nullptr || sprite->getTexture() == nullptr) {
        return nullptr;
    }
    QuenGraySprite* grey = new QuenGraySprite();
    // Only the texture and its rectangle are passed on, not the position, scale or opacity.
    grey->showTexture(sprite->getTexture(), sprite->getTextureRect(), "");
    grey->buildShader();
    grey->autorelease();
    return grey;
}

engine::Color4B QuenGraySprite::grayPixel(const engine::Color4B& texel, float factor)
{
    // Opaque red (255, 0, 0, 255) at factor 0.5 gives grey 76.245, so a shade of 38 and an alpha
    // of 128.
    const float grey = kRed * texel.r + kGreen * texel.g + kBlue * texel.b;
    const uint8_t shade = toByte(grey * factor);
    return engine::Color4B(shade, shade, shade, toByte(texel.a * factor));
}

std::string QuenGraySprite::fragmentSource(float factor)
{
    char source[640];
    // snprintf cuts off what does not fit, so a longer program needs a larger buffer. The factor
    // is printed with six decimals: 128 / 255 becomes 0.501961.
    std::snprintf(source, sizeof source,
        "#ifdef GL_ES\n"
        "precision mediump float;\n"
        "#endif\n"
        "varying vec4 v_fragmentColor;\n"
        "varying vec2 v_texCoord;\n"
        "uniform sampler2D u_texture;\n"
        "void main()\n"
        "{\n"
        "    vec4 texel = texture2D(u_texture, v_texCoord);\n"
        "    float grey = dot(texel.rgb, vec3(%.3f, %.3f, %.3f));\n"
        "    float f = %f;\n"
        "    gl_FragColor = vec4(grey * f, grey * f, grey * f, texel.a * f);\n"
        "}\n",
        double(kRed), double(kGreen), double(kBlue), double(factor));
    return source;
}

bool QuenGraySprite::buildShader()
{
    engine::ShaderProgram* program
        = engine::ShaderProgram::create(engine::ShaderProgram::kPositionTextureColorVertex, fragmentSource(m_fGrayFactor));
    if (program == nullptr) {
        return false;
    }
    // Attribute bindings take effect only at linking, so they have to come before link().
    program->bindAttribute(engine::ShaderProgram::kAttributeNamePosition, engine::ShaderProgram::kAttributePosition);
    program->bindAttribute(engine::ShaderProgram::kAttributeNameColor, engine::ShaderProgram::kAttributeColor);
    program->bindAttribute(engine::ShaderProgram::kAttributeNameTexCoord, engine::ShaderProgram::kAttributeTexCoord);
    ENGINE_CHECK_GL_ERROR();
    if (!program->link()) {
        ENGINE_WARN("grey sprite: the grey program does not link");
        return false;
    }
    ENGINE_CHECK_GL_ERROR();
    // Uniform locations exist only once the program is linked.
    program->updateUniforms();
    ENGINE_CHECK_GL_ERROR();
    // Set last, so that a failure above leaves the earlier program in use.
    setShaderProgram(program);
    return true;
}

void QuenGraySprite::setOpacity(uint8_t opacity)
{
    engine::Sprite::setOpacity(opacity);
    // Must come before buildShader, which reads it. An opacity of 51 gives 0.2.
    m_fGrayFactor = static_cast<float>(opacity) / 255.0f;
    buildShader();
}

void QuenGraySprite::draw() { drawTexturedQuad(); }

std::string QuenGraySprite::debugDetails() const
{
    char factor[32];
    std::snprintf(factor, sizeof factor, " grey=%g", double(m_fGrayFactor));
    return engine::Sprite::debugDetails() + factor;
}
