/*
 * Maps a portrait name to its server URL, tells whether that URL's picture is already on disk, and
 * starts a download on request. PicCacheManager supplies both the URLs and the file names, so the
 * check and the download go by the same naming.
 */
#include "framework/PicCachePreloadLink.h"

#include "engine/FileAccess.h"
#include "framework/PicCacheManager.h"
#include "framework/SinglePreDownLoad.h"

PicCachePreloadLink* PicCachePreloadLink::shared()
{
    static PicCachePreloadLink link;
    return &link;
}

std::string PicCachePreloadLink::portraitUrl(const std::string& portraitName, Size size) const
{
    const PicCacheManager* cache = PicCacheManager::getInstance();
    switch (size) {
    case kSmall:
        return cache->getServerSmallPicUrl(portraitName);
    case kNormal:
        return cache->getServerNormalPicUrl(portraitName);
    case kBig:
        return cache->getServerBigPicUrl(portraitName);
    }
    return std::string();
}

bool PicCachePreloadLink::isCached(const std::string& url) const
{
    const std::string path = PicCacheManager::getInstance()->getPicPathByUrl(url);
    // A URL that can name no cache file counts as not cached, without asking the file system.
    return !path.empty() && engine::FileAccess::shared().exists(path);
}

engine::Ref* PicCachePreloadLink::startDownload(const std::string& url)
{
    // A URL without a cache file could never be stored: nothing to fetch.
    if (PicCacheManager::getInstance()->getPicPathByUrl(url).empty()) {
        return nullptr;
    }
    SinglePreDownLoad* loader = SinglePreDownLoad::create();
    // Nothing here releases this reference; it goes to the caller with the returned pointer.
    loader->retain();
    loader->sendHttpRequest(url);
    return loader;
}
