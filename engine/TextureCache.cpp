/*
 * Keeps picture textures in load order under their full paths. addImage tries find first, then
 * asks the image registry and stores what it makes; failed lookups are not stored, so they are
 * tried again on the next call. Removal takes the entry out and gives the cache's reference back
 * through releaseLater.
 */
#include "engine/TextureCache.h"

#include <algorithm>

#include "engine/FileAccess.h"
#include "engine/ImageRegistry.h"

namespace engine {

TextureCache& TextureCache::shared()
{
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        return nullptr;
    }
    if (Texture* cached = find(path)) {
        return cached;
    }
    const ImageRegistry::Lookup found = ImageRegistry::shared().lookup(path);
    if (!found.found()) {
        return nullptr;
    }
    const Texture::Origin origin =
        found.source == ImageRegistry::Source::Placeholder ? Texture::Origin::Placeholder : Texture::Origin::File;
    // Uses new instead of Texture::create, because the reference from construction is the one the
    // cache keeps; autorelease would give it to the pool.
    Texture* texture = new Texture(path, found.pixels, origin);
    m_entries.push_back({ FileAccess::shared().fullPath(path), texture });
    return texture;
}

Texture* TextureCache::find(const std::string& path) const
{
    const std::string key = FileAccess::shared().fullPath(path);
    for (const Entry& e : m_entries) {
        if (e.key == key) {
            return e.texture;
        }
    }
    return nullptr;
}

bool TextureCache::remove(Texture* texture)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [texture](const Entry& e) { return e.texture == texture; });
    if (texture == nullptr || it == m_entries.end()) {
        return false;
    }
    m_entries.erase(it);
    texture->releaseLater();
    return true;
}

// For an uncached path find gives null, which the other overload answers with false.
bool TextureCache::remove(const std::string& path) { return remove(find(path)); }

size_t TextureCache::removeUnused()
{
    // Collected first, because remove erases from m_entries and would invalidate the loop over it.
    // A count of 1 is the cache's own reference.
    std::vector<Texture*> unused;
    for (const Entry& e : m_entries) {
        if (e.texture->retainCount() == 1) {
            unused.push_back(e.texture);
        }
    }
    for (Texture* t : unused) {
        remove(t);
    }
    return unused.size();
}

void TextureCache::removeAll()
{
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (const Entry& e : entries) {
        e.texture->releaseLater();
    }
}

std::vector<std::string> TextureCache::names() const
{
    std::vector<std::string> out;
    for (const Entry& e : m_entries) {
        out.push_back(e.texture->name());
    }
    return out;
}

} // namespace engine
