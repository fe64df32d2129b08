#pragma once

#include <string>

namespace engine {
class Ref;
}

// What the portrait preload needs from the portrait cache and its downloads: the server URL of a
// portrait in one size, whether a URL's picture is already in the cache, and a single downloader
// started for a URL. The client's wiring installs the portrait cache's (SynDatamanager::setPortraitLink);
// until then the preload starts no download (the chain itself still runs).
class PortraitPreloadLink
{
public:
    enum Size
    {
        kSmall,
        kNormal,
        kBig,
    };

    virtual ~PortraitPreloadLink() = default;

    virtual std::string portraitUrl(const std::string& portraitName, Size size) const = 0;
    // False for a URL whose cache file is missing (or that names no cache file).
    virtual bool isCached(const std::string& url) const = 0;
    // Starts one download of the URL and returns its downloader, retained for the caller (who
    // releases it), or null when none could be started.
    virtual engine::Ref* startDownload(const std::string& url) = 0;
};
