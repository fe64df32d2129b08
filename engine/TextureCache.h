#pragma once

#include <string>
#include <vector>

#include "engine/Texture.h"

namespace engine {

// The textures of picture files, one per file, loaded synchronously (preloading and sizing use it
// without showing anything). The cache holds one reference to each texture; sprites hold their own,
// so a texture removed from the cache keeps working for the sprites that show it.
class TextureCache
{
public:
    static TextureCache& shared();

    // The texture of a package-relative or absolute picture file, or null when the picture is missing
    // (see ImageRegistry for sizes and placeholders). A second call gives the same texture.
    Texture* addImage(const std::string& path);
    // The cached texture of a path, or null; loads nothing.
    Texture* find(const std::string& path) const;

    // Drop the cache's reference (through the pool). False when it was not cached.
    bool remove(Texture* texture);
    bool remove(const std::string& path);
    // Drops every texture that nothing but the cache holds. Objects still waiting in the release pool
    // hold theirs, so a sprite removed this frame keeps its texture until it is really gone.
    size_t removeUnused();
    void removeAll();

    // Inspection: the names of the cached textures in load order.
    std::vector<std::string> names() const;
    size_t count() const { return m_entries.size(); }

    void reset() { removeAll(); }

private:
    TextureCache() = default;

    struct Entry {
        std::string key; // full path
        Texture* texture;
    };
    std::vector<Entry> m_entries;
};

} // namespace engine
