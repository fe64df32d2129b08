#pragma once

#include <string>

// The keeper of the portrait preload's list of URLs being downloaded. Sprites ask it before starting
// a download of their own; each single preload downloader reports its end to it, and on a failure the
// keeper takes the URL off its list, so a later sprite downloads the picture itself.
class PreloadDownloadDelegate
{
public:
    virtual ~PreloadDownloadDelegate() = default;
    virtual bool isInDownload(const std::string& url) const = 0;
    // stored: the picture is in the cache now; false after the last failed attempt or when the
    // picture could not be written.
    virtual void onPreloadFinished(const std::string& url, bool stored) = 0;
};
