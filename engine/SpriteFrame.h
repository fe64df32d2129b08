#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture;

// A rectangle of a texture, in pixels, that a sprite can show. It holds its texture, so a frame keeps
// working after the texture (or the frame itself) is dropped from its cache.
class SpriteFrame : public Ref
{
public:
    // Null when the texture is null. Autoreleased.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    // The picture through the texture cache; null when the picture is missing.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    // The whole picture.
    static SpriteFrame* create(const std::string& file);

    ~SpriteFrame() override;

    Texture* texture() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    // The size the frame shows at: its rectangle (no trimming here).
    Size originalSize() const { return m_rect.size; }

    // The name it has in the frame cache, or the picture file's name; for inspection.
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

private:
    SpriteFrame(Texture* texture, const Rect& rect);

    Texture* m_texture;
    Rect m_rect;
    std::string m_name;
};

} // namespace engine
