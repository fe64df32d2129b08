/*
 * Maps names to retained sprite frames and remembers, per loaded list, which names it brought. The
 * public loaders end in addList, which parses the list, finds its sheet and puts the frames in
 * through addFrame. Single removals go through dropFrame, which keeps both maps in step: a list
 * counts as loaded only until one of its names is dropped. Lookups hand out the stored pointer
 * without adding a reference.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/FileAccess.h"
#include "engine/FrameList.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::loadList(const std::string& listPath) { return addList(listPath, nullptr, ""); }

bool SpriteFrameCache::loadList(const std::string& listPath, const std::string& sheetPath)
{
    return addList(listPath, nullptr, sheetPath);
}

bool SpriteFrameCache::loadList(const std::string& listPath, Texture* sheet)
{
    // Refused here because addList takes a null sheet to mean that it must find the picture
    // itself.
    if (sheet == nullptr) {
        ENGINE_WARN("frame list %s: no sheet texture", listPath.c_str());
        return false;
    }
    return addList(listPath, sheet, "");
}

bool SpriteFrameCache::addList(const std::string& listPath, Texture* sheet, const std::string& sheetPath)
{
    if (listPath.empty()) {
        return false;
    }
    // The full path is the key, so spellings that resolve to one file count as one list, whichever
    // sheet was asked for.
    const std::string key = FileAccess::shared().fullPath(listPath);
    if (m_lists.count(key) != 0) {
        return true;
    }
    FrameList list;
    std::string error;
    if (!FrameList::parseFile(listPath, list, &error)) {
        ENGINE_WARN("frame list %s not loaded: %s", listPath.c_str(), error.c_str());
        return false;
    }
    if (sheet == nullptr) {
        const std::string picture = sheetPath.empty() ? FrameList::sheetPath(listPath, list.sheet) : sheetPath;
        sheet = TextureCache::shared().addImage(picture);
        if (sheet == nullptr) {
            ENGINE_WARN("frame list %s not loaded: sheet %s is missing", listPath.c_str(), picture.c_str());
            return false;
        }
    }
    for (const std::string& line : list.skipped) {
        ENGINE_WARN("frame list %s: %s skipped", listPath.c_str(), line.c_str());
    }
    // The entry is made only after parsing and finding the sheet have succeeded, so a failed load
    // can be tried again.
    std::set<std::string>& names = m_lists[key];
    for (const FrameList::Frame& f : list.frames) {
        SpriteFrame* frame = SpriteFrame::create(sheet, f.rect);
        addFrame(frame, f.name);
        names.insert(f.name);
    }
    return true;
}

void SpriteFrameCache::addFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr || name.empty()) {
        return;
    }
    // Retained before the old entry is let go, so adding the same frame under its own name again
    // cannot free it.
    frame->retain();
    if (frame->name().empty()) {
        frame->setName(name);
    }
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->releaseLater();
        it->second = frame;
    } else {
        m_frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::frame(const std::string& name) const
{
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

bool SpriteFrameCache::isListLoaded(const std::string& listPath) const
{
    return m_lists.count(FileAccess::shared().fullPath(listPath)) != 0;
}

void SpriteFrameCache::dropFrame(std::map<std::string, SpriteFrame*>::iterator it)
{
    // Copied because erasing the entry destroys its key. If a list brought a and b, dropping a
    // forgets the list but leaves b cached; loading it again restores a and replaces b.
    const std::string name = it->first;
    it->second->releaseLater();
    m_frames.erase(it);
    for (auto list = m_lists.begin(); list != m_lists.end();) {
        if (list->second.count(name) != 0) {
            list = m_lists.erase(list);
        } else {
            ++list;
        }
    }
}

void SpriteFrameCache::removeFrame(const std::string& name)
{
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        dropFrame(it);
    }
}

void SpriteFrameCache::removeAll()
{
    for (auto& entry : m_frames) {
        entry.second->releaseLater();
    }
    m_frames.clear();
    m_lists.clear();
}

size_t SpriteFrameCache::removeUnused()
{
    // A count of 1 is the cache's own reference. Names are gathered first because removeFrame
    // erases from the map this loop walks.
    std::vector<std::string> unused;
    for (const auto& entry : m_frames) {
        if (entry.second->retainCount() == 1) {
            unused.push_back(entry.first);
        }
    }
    for (const std::string& name : unused) {
        removeFrame(name);
    }
    return unused.size();
}

std::vector<std::string> SpriteFrameCache::frameNames() const
{
    std::vector<std::string> out;
    for (const auto& entry : m_frames) {
        out.push_back(entry.first);
    }
    return out;
}

std::vector<std::string> SpriteFrameCache::loadedLists() const
{
    std::vector<std::string> out;
    for (const auto& entry : m_lists) {
        out.push_back(entry.first);
    }
    return out;
}

} // namespace engine
