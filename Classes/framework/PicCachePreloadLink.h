#pragma once

#include "data/PortraitPreloadLink.h"

// The portrait preload over the portrait cache: URLs and cache files by PicCacheManager's naming, and
// one SinglePreDownLoad per URL.
class PicCachePreloadLink : public PortraitPreloadLink
{
public:
    static PicCachePreloadLink* shared();

    std::string portraitUrl(const std::string& portraitName, Size size) const override;
    bool isCached(const std::string& url) const override;
    engine::Ref* startDownload(const std::string& url) override;
};
