#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture;

// Named sprite frames, mostly from frame-list files (see FrameList). The cache holds one reference
// per frame; sprites and animations hold their own, so removing frames never breaks what shows them.
class SpriteFrameCache
{
public:
    static SpriteFrameCache& shared();

    // Adds the frames of a list with the sheet the list names. Loading a list that is already loaded
    // does nothing (true). False, adding nothing, when the list or its sheet is missing or the list
    // does not parse; frames with unreadable rectangles are skipped with a warning.
    bool loadList(const std::string& listPath);
    bool loadList(const std::string& listPath, const std::string& sheetPath);
    bool loadList(const std::string& listPath, Texture* sheet);
    // A later frame with the same name replaces the earlier one.
    void addFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* frame(const std::string& name) const;
    bool isListLoaded(const std::string& listPath) const;

    void removeFrame(const std::string& name);
    // Also forgets which lists were loaded, so loading a list again re-adds its frames.
    void removeAll();
    // Drops frames that only the cache holds. A list that loses a frame this way counts as not loaded
    // any more, so loading it again brings the frame back.
    size_t removeUnused();

    // Inspection, sorted by name.
    std::vector<std::string> frameNames() const;
    std::vector<std::string> loadedLists() const;
    size_t count() const { return m_frames.size(); }

    void reset() { removeAll(); }

private:
    SpriteFrameCache() = default;

    bool addList(const std::string& listPath, Texture* sheet, const std::string& sheetPath);
    void dropFrame(std::map<std::string, SpriteFrame*>::iterator it);

    std::map<std::string, SpriteFrame*> m_frames;
    // Loaded lists (by full path) and the frame names each one brought.
    std::map<std::string, std::set<std::string>> m_lists;
};

} // namespace engine
