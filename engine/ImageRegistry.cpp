/*
 * Answers what size a picture has by trying one source after another and reporting which one
 * answered. The names held in the missing and registered sets are matched by contains() under
 * several spellings, and only then is the disk asked. Lookups change no sizes; they only remember
 * which placeholder names have been logged.
 */
#include "engine/ImageRegistry.h"

#include "engine/FileAccess.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"

namespace engine {

ImageRegistry& ImageRegistry::shared()
{
    static ImageRegistry registry;
    return registry;
}

void ImageRegistry::registerImage(const std::string& path, const Size& pixels)
{
    // Negative sides are ignored, but a zero side is accepted and stored.
    if (path.empty() || pixels.width < 0 || pixels.height < 0) {
        return;
    }
    m_sizes[path] = pixels;
}

// Erases this exact spelling only, although lookup also finds an entry through the full or
// package-relative form of a path.
void ImageRegistry::unregisterImage(const std::string& path) { m_sizes.erase(path); }

void ImageRegistry::addMissing(const std::string& path)
{
    if (!path.empty()) {
        m_missing.insert(path);
    }
}

void ImageRegistry::removeMissing(const std::string& path) { m_missing.erase(path); }

namespace {
bool has(const std::set<std::string>& names, const std::string& key) { return names.count(key) != 0; }
bool has(const std::map<std::string, Size>& names, const std::string& key) { return names.count(key) != 0; }
} // namespace

// Tries up to three spellings of the path and reports in `matched` the one that is a key of the
// container.
template <typename Container>
bool ImageRegistry::contains(const Container& names, const std::string& path, std::string* matched) const
{
    const FileAccess& files = FileAccess::shared();
    const std::string full = files.fullPath(path);
    std::string candidates[3] = { path, full, std::string() };
    const std::string& root = files.packageRoot();
    // With a root of "/pkg/", the full path "/pkg/ui/a.png" also yields "ui/a.png". An empty root
    // would match every path, so it is skipped.
    if (!root.empty() && full.compare(0, root.size(), root) == 0) {
        candidates[2] = full.substr(root.size());
    }
    for (const std::string& c : candidates) {
        if (!c.empty() && has(names, c)) {
            if (matched != nullptr) {
                *matched = c;
            }
            return true;
        }
    }
    return false;
}

ImageRegistry::Lookup ImageRegistry::lookup(const std::string& path)
{
    Lookup result;
    if (path.empty()) {
        return result;
    }
    if (contains(m_missing, path, nullptr)) {
        result.source = Source::Missing;
        return result;
    }
    std::string key;
    if (contains(m_sizes, path, &key)) {
        result.source = Source::Registered;
        // key is the spelling contains() matched, not always the path given, so operator[] finds
        // an entry and never inserts an empty one.
        result.pixels = m_sizes[key];
        return result;
    }
    FileAccess& files = FileAccess::shared();
    if (files.exists(path)) {
        if (ImageHeader::readFileSize(files.fullPath(path), result.pixels)) {
            result.source = Source::Header;
        } else {
            result.source = Source::Default;
            result.pixels = m_defaultSize;
        }
        return result;
    }
    if (!m_placeholder) {
        result.source = Source::Missing;
        return result;
    }
    // insert() reports true only for a new name, which keeps a picture looked up repeatedly from
    // filling the log.
    if (m_reportedPlaceholders.insert(path).second) {
        log(LogLevel::Debug, "picture %s is not in the package: placeholder %gx%g", path.c_str(),
            double(kPlaceholderSide), double(kPlaceholderSide));
    }
    result.source = Source::Placeholder;
    result.pixels = Size(kPlaceholderSide, kPlaceholderSide);
    return result;
}

void ImageRegistry::reset()
{
    m_sizes.clear();
    m_missing.clear();
    m_reportedPlaceholders.clear();
    m_defaultSize = Size(kPlaceholderSide, kPlaceholderSide);
    m_placeholder = true;
}

} // namespace engine
