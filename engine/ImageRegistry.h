#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// Where pictures get their pixel size. Nothing is decoded: sizes are registered (tests), or read from
// the file's PNG or JPEG header. Drawing thread only.
//
// Lookup order for a package-relative or absolute path:
//  1. a name on the missing list: no picture (tests of "a missing file gives null");
//  2. a registered size;
//  3. a file that exists: its header's size, or the default size when the header cannot be read;
//  4. a file that does not exist: the placeholder size (64 x 64) and one debug line per name, so
//     screens built from art the package lacks still lay out and can be tapped. With the placeholder
//     switched off, no picture.
class ImageRegistry
{
public:
    static constexpr float kPlaceholderSide = 64;

    enum class Source { None, Missing, Registered, Header, Default, Placeholder };
    struct Lookup {
        Source source = Source::None;
        Size pixels;
        bool found() const { return source != Source::None && source != Source::Missing; }
    };

    static ImageRegistry& shared();

    void registerImage(const std::string& path, const Size& pixels);
    void unregisterImage(const std::string& path);
    void addMissing(const std::string& path);
    void removeMissing(const std::string& path);
    // Size for existing files whose header cannot be read (64 x 64 unless set).
    void setDefaultSize(const Size& pixels) { m_defaultSize = pixels; }
    Size defaultSize() const { return m_defaultSize; }
    void setPlaceholderForMissingFiles(bool enabled) { m_placeholder = enabled; }
    bool placeholderForMissingFiles() const { return m_placeholder; }

    Lookup lookup(const std::string& path);

    // Tests: no registrations, no missing names, default sizes, placeholder on.
    void reset();

private:
    ImageRegistry() = default;

    // The names a path is known by: as given, as a full path, and relative to the package root.
    template <typename Container>
    bool contains(const Container& names, const std::string& path, std::string* matched) const;

    std::map<std::string, Size> m_sizes;
    std::set<std::string> m_missing;
    std::set<std::string> m_reportedPlaceholders;
    Size m_defaultSize { kPlaceholderSide, kPlaceholderSide };
    bool m_placeholder = true;
};

} // namespace engine
