/*
 * Makes textures from name, size and origin; create gives its reference to the pool, the
 * constructor leaves it with the caller.
 */
#include "engine/Texture.h"

namespace engine {

Texture::Texture(const std::string& name, const Size& pixels, Origin origin)
    : m_name(name)
    , m_pixels(pixels)
    , m_origin(origin)
{
}

Texture* Texture::create(const std::string& name, const Size& pixels, Origin origin)
{
    Texture* texture = new Texture(name, pixels, origin);
    texture->autorelease();
    return texture;
}

} // namespace engine
