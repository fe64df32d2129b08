#pragma once

#include <functional>
#include <string>
#include <vector>

// The pieces of the client that the logo and loading screens call: the platform layer, the table
// downloader, the portrait cache and the network status. The client's wiring connects each link to
// its piece; tests may replace one. A link that is not set leaves its step out; nothing stands in for
// its result (without a table downloader no table ever arrives, and the loading screen's stall limit
// applies).
class StartupLinks
{
public:
    struct Links
    {
        // The platform layer: channel names from the channel configuration handed to the Java part;
        // the store's own login; the device texts of the login and registration requests; the set-up
        // after a login (pay centre, own user id for the Java part).
        std::function<void()> platformInit;
        std::function<void()> platformLogin;
        std::function<std::string()> deviceName;
        std::function<std::string()> deviceToken;
        std::function<std::string()> deviceChannelParam;
        std::function<void()> afterLogin;
        // The table downloader: fetch the URLs in order and post "EVENT_ACK_DOWNLOAD_RES" once every
        // table is stored in the writable folder under the URL's last segment.
        std::function<void(const std::vector<std::string>& urls)> downloadTables;
        // The portrait cache's size check (a cache above its limit is emptied).
        std::function<void()> checkPortraitCache;
        // The network status holder: false when it reports no network.
        std::function<bool()> networkAvailable;
    };

    // The links in use.
    static Links& links();
};
