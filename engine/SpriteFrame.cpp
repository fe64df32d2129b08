/*
 * Pairs a texture with a pixel rectangle under shared ownership; the file-based factories fetch
 * the texture from the shared cache and end in the checked texture-based one.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect)
    : m_texture(texture)
    , m_rect(rect)
{
    // No null test here: create refuses a null texture first.
    m_texture->retain();
}

SpriteFrame::~SpriteFrame() { m_texture->releaseLater(); }

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect)
{
    if (texture == nullptr || rect.size.width < 0 || rect.size.height < 0) {
        return nullptr;
    }
    SpriteFrame* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect)
{
    SpriteFrame* frame = create(TextureCache::shared().addImage(file), rect);
    if (frame != nullptr) {
        // SpriteFrameCache::addFrame names only nameless frames, so this file name stays when the
        // frame is cached later.
        frame->setName(file);
    }
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& file)
{
    Texture* texture = TextureCache::shared().addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    const Size s = texture->pixelSize();
    return create(file, Rect(0, 0, s.width, s.height));
}

} // namespace engine
