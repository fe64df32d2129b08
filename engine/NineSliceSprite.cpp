/*
 * Builds a node that shows a texture, or a rectangle of one, stretched by nine slices. The create
 * functions find the texture through the shared caches and meet in createWithTexture(), which
 * checks its input and sets the first content size. show() swaps texture, rectangle and name
 * together and keeps one retain on the texture, which the destructor gives back. draw() only hands
 * the picture's name and blend to the recorder.
 */
#include "engine/NineSliceSprite.h"

#include <cstdio>

#include "engine/RenderRecorder.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

NineSliceSprite::NineSliceSprite() { m_anchor = Point(0.5f, 0.5f); }

NineSliceSprite::~NineSliceSprite()
{
    if (m_texture != nullptr) {
        m_texture->releaseLater();
    }
}

NineSliceSprite* NineSliceSprite::createWithTexture(Texture* texture, const Rect& rect)
{
    // A zero-sized rectangle passes; a missing texture or a negative side gives null.
    if (texture == nullptr || rect.size.width < 0 || rect.size.height < 0) {
        return nullptr;
    }
    NineSliceSprite* sprite = new NineSliceSprite();
    sprite->show(texture, rect, texture->name());
    sprite->setContentSize(rect.size);
    sprite->autorelease();
    return sprite;
}

NineSliceSprite* NineSliceSprite::create(const std::string& file)
{
    Texture* texture = TextureCache::shared().addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    const Size s = texture->pixelSize();
    return createWithTexture(texture, Rect(0, 0, s.width, s.height));
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect)
{
    // A failed load arrives as null and comes back as a null sprite.
    return createWithTexture(TextureCache::shared().addImage(file), rect);
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& rect, const Rect& insets)
{
    NineSliceSprite* sprite = create(file, rect);
    if (sprite != nullptr) {
        sprite->setInsets(insets);
    }
    return sprite;
}

NineSliceSprite* NineSliceSprite::createWithFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::shared().frame(name);
    if (frame == nullptr) {
        return nullptr;
    }
    NineSliceSprite* sprite = createWithTexture(frame->texture(), frame->rect());
    // Replaces the texture's name, stored by show(), so that draw() records the frame's name.
    sprite->m_pictureName = name;
    return sprite;
}

void NineSliceSprite::show(Texture* texture, const Rect& rect, const std::string& name)
{
    // Retained before the old one is released, so showing the same texture again cannot drop its
    // last reference.
    texture->retain();
    if (m_texture != nullptr) {
        m_texture->releaseLater();
    }
    m_texture = texture;
    m_rect = rect;
    m_pictureName = name;
}

bool NineSliceSprite::setPictureFile(const std::string& file)
{
    Texture* texture = TextureCache::shared().addImage(file);
    if (texture == nullptr) {
        return false;
    }
    const Size s = texture->pixelSize();
    show(texture, Rect(0, 0, s.width, s.height), file);
    return true;
}

Rect NineSliceSprite::centreSlice() const
{
    // One positive value is enough for the insets to be used as given.
    if (m_insets.size.width > 0 || m_insets.size.height > 0 || m_insets.origin.x > 0 || m_insets.origin.y > 0) {
        return m_insets;
    }
    // A 90 x 60 rectangle gives a centre slice at (30, 20) measuring 30 x 20.
    const float w = m_rect.size.width / 3;
    const float h = m_rect.size.height / 3;
    return Rect(w, h, w, h);
}

void NineSliceSprite::draw()
{
    if (m_texture != nullptr) {
        RenderRecorder::shared().recordDraw(this, m_pictureName, m_blend);
    }
}

std::string NineSliceSprite::debugDetails() const
{
    char size[96];
    std::snprintf(size, sizeof size, " preferred=%gx%g original=%gx%g", double(m_contentSize.width),
        double(m_contentSize.height), double(m_rect.size.width), double(m_rect.size.height));
    return "picture=" + m_pictureName + size;
}

} // namespace engine
