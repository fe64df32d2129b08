#include "framework/StartupLinks.h"

#include "framework/Downloader.h"
#include "framework/NetWorkReachability.h"
#include "framework/PicCacheManager.h"
#include "framework/PlatformManager.h"

StartupLinks::Links StartupLinks::defaults()
{
    Links links;
    links.platformInit = [] { PlatformManager::GetInstance()->init(); };
    links.platformLogin = [] { PlatformManager::GetInstance()->platformLogin(); };
    links.deviceName = [] { return PlatformManager::GetInstance()->getDeviceName(); };
    links.deviceToken = [] { return PlatformManager::GetInstance()->getDeviceToken(); };
    links.deviceChannelParam = [] { return PlatformManager::GetInstance()->getDeviceChannelParam(); };
    links.afterLogin = [] {
        PlatformManager* platform = PlatformManager::GetInstance();
        platform->initGamePayCenter();
        platform->initUserId();
    };
    links.downloadTables = [](const std::vector<std::string>& urls) {
        Downloader* downloader = Downloader::GetInstance();
        downloader->setUrls(urls);
        downloader->downloadRes();
    };
    links.checkPortraitCache = [] {
        PicCacheManager* cache = PicCacheManager::getInstance();
        cache->checkCacheSpace(cache->getCacheDir(), 0);
    };
    links.networkAvailable = [] { return NetWorkReachability::SharedInstance()->isReachable(); };
    return links;
}

StartupLinks::Links& StartupLinks::links()
{
    static Links links = defaults();
    return links;
}

void StartupLinks::resetLinks()
{
    links() = defaults();
}
