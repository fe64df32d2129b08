/*
 * Shows a rectangle of a reference-counted texture and reports its draws to the render recorder.
 * Factories and picture setters end in showTexture(), which swaps the held texture and updates
 * rectangle, frame name and content size together; setTextureRect() alone changes the rectangle
 * without it. Blend function, flips and shader are separate state that a change of picture leaves
 * alone.
 */
#include "engine/Sprite.h"

#include <cstdio>

#include "engine/RenderRecorder.h"
#include "engine/ShaderProgram.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// The texture must not be null; callers test it first.
Rect wholeRect(const Texture* texture)
{
    const Size s = texture->pixelSize();
    return Rect(0, 0, s.width, s.height);
}
} // namespace

Sprite::Sprite() { m_anchor = Point(0.5f, 0.5f); }

Sprite::~Sprite()
{
    if (m_texture != nullptr) {
        m_texture->releaseLater();
    }
    if (m_shader != nullptr) {
        m_shader->releaseLater();
    }
}

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& file)
{
    Texture* texture = TextureCache::shared().addImage(file);
    return texture == nullptr ? nullptr : createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Texture* texture = TextureCache::shared().addImage(file);
    return texture == nullptr ? nullptr : createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    return texture == nullptr ? nullptr : createWithTexture(texture, wholeRect(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect)
{
    // Negative sizes are refused, while an empty rectangle is accepted and gives a sprite of
    // content size 0.
    if (texture == nullptr || rect.size.width < 0 || rect.size.height < 0) {
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->showTexture(texture, rect, "");
    return sprite;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame)
{
    if (frame == nullptr) {
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithFrameName(const std::string& name)
{
    return createWithFrame(SpriteFrameCache::shared().frame(name));
}

// Only the texture, rectangle and frame name are carried over; blend function, flips, filter flag
// and shader start at their defaults.
Sprite* Sprite::createCopy(const Sprite* other)
{
    if (other == nullptr || other->m_texture == nullptr) {
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->showTexture(other->m_texture, other->m_rect, other->m_frameName);
    return sprite;
}

void Sprite::showTexture(Texture* texture, const Rect& rect, const std::string& frameName)
{
    if (texture != nullptr) {
        // Retained before the old one is let go, because both may be the same texture, as when
        // switching between two frames of one sheet.
        texture->retain();
    }
    if (m_texture != nullptr) {
        m_texture->releaseLater();
    }
    m_texture = texture;
    m_rect = texture != nullptr ? rect : Rect();
    m_frameName = frameName;
    // The filter is set on the texture, not per sprite, so a nearest sprite must pass it on to
    // each new picture. With the flag off, the texture's current setting is left as it is.
    if (m_texture != nullptr && m_nearest) {
        m_texture->setNearestFilter(true);
    }
    // Without a texture the rectangle was reset above, so the node shrinks to 0 x 0.
    setContentSize(m_rect.size);
}

void Sprite::setTexture(Texture* texture)
{
    if (texture == m_texture && m_frameName.empty()) {
        return;
    }
    showTexture(texture, texture != nullptr ? wholeRect(texture) : Rect(), "");
}

void Sprite::setTextureRect(const Rect& rect)
{
    if (m_texture == nullptr || rect.size.width < 0 || rect.size.height < 0) {
        return;
    }
    m_rect = rect;
    // The new rectangle need not match the named frame any more, so pictureName() falls back to
    // the texture's name.
    m_frameName.clear();
    setContentSize(rect.size);
}

void Sprite::setFrame(SpriteFrame* frame)
{
    if (frame != nullptr) {
        showTexture(frame->texture(), frame->rect(), frame->name());
    }
}

bool Sprite::setFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::shared().frame(name);
    if (frame == nullptr) {
        return false;
    }
    // Keeps the name that was looked up, whereas setFrame() takes the frame's own name.
    showTexture(frame->texture(), frame->rect(), name);
    return true;
}

SpriteFrame* Sprite::getFrame() const
{
    SpriteFrame* frame = SpriteFrame::create(m_texture, m_rect);
    if (frame != nullptr) {
        // A picture that is not a named frame passes on the texture's name instead.
        frame->setName(pictureName());
    }
    return frame;
}

bool Sprite::isShowingFrame(const SpriteFrame* frame) const
{
    // Compares texture and rectangle but not names, so two differently named frames over the same
    // area both match.
    return frame != nullptr && m_texture != nullptr && frame->texture() == m_texture && frame->rect() == m_rect;
}

bool Sprite::setPictureFile(const std::string& file)
{
    Texture* texture = TextureCache::shared().addImage(file);
    if (texture == nullptr) {
        return false;
    }
    showTexture(texture, wholeRect(texture), "");
    return true;
}

std::string Sprite::pictureName() const
{
    if (m_texture == nullptr) {
        return std::string();
    }
    return m_frameName.empty() ? m_texture->name() : m_frameName;
}

Size Sprite::getTexturePixelSize() const { return m_texture != nullptr ? m_texture->pixelSize() : Size(); }

void Sprite::setNearestFilter(bool nearest)
{
    m_nearest = nearest;
    if (m_texture != nullptr) {
        m_texture->setNearestFilter(nearest);
    }
}

void Sprite::setShaderProgram(ShaderProgram* program)
{
    if (program == m_shader) {
        return;
    }
    if (program != nullptr) {
        program->retain();
    }
    if (m_shader != nullptr) {
        m_shader->releaseLater();
    }
    m_shader = program;
}

// Only a direct parent counts; a sprite nested under another sprite in a batch gets null here.
SpriteBatch* Sprite::getBatch() const { return dynamic_cast<SpriteBatch*>(getParent()); }

void Sprite::draw()
{
    if (m_texture != nullptr) {
        RenderRecorder::shared().recordDraw(this, pictureName(), m_blend);
    }
}

void Sprite::drawTexturedQuad()
{
    if (m_texture != nullptr) {
        if (m_shader != nullptr) {
            // The program is made current before the quad is recorded; draw() does not touch the
            // shader.
            m_shader->use();
        }
        RenderRecorder::shared().recordDraw(this, pictureName(), m_blend, true);
    }
}

std::string Sprite::debugDetails() const
{
    std::string out = "picture=" + pictureName();
    if (m_texture != nullptr) {
        // Roomy enough: %g writes at most 13 characters for a double, so the longest text is 6 + 4
        // * 13 + 3 = 61 characters plus the terminator.
        char rect[96];
        std::snprintf(rect, sizeof rect, " rect=%g,%g,%g,%g", double(m_rect.origin.x), double(m_rect.origin.y),
            double(m_rect.size.width), double(m_rect.size.height));
        out += rect;
        if (m_texture->isPlaceholder()) {
            out += " placeholder";
        }
    }
    if (m_flipX) {
        out += " flipX";
    }
    if (m_flipY) {
        out += " flipY";
    }
    if (m_shader != nullptr) {
        out += " shader";
    }
    return out;
}

} // namespace engine
