#pragma once

#include "common/EngineTestFixture.h"
#include "common/PictureProbes.h"
#include "common/TempFolder.h"
#include "data/DataManager.h"
#include "data/PreloadDownloadDelegate.h"
#include "engine/Log.h"
#include "framework/Downloader.h"
#include "framework/PicCacheManager.h"
#include "framework/SinglePreDownLoad.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

// A preload keeper as the preload runs it: URLs join when their download starts and leave when it
// fails.
class PreloadList : public PreloadDownloadDelegate
{
public:
    bool isInDownload(const std::string& url) const override { return urls.count(url) != 0; }
    void onPreloadFinished(const std::string& url, bool stored) override
    {
        finished.push_back(url + (stored ? " stored" : " failed"));
        if (!stored) {
            urls.erase(url);
        }
    }
    std::set<std::string> urls;
    std::vector<std::string> finished;
};

// A fresh session store, no preload keeper and no table chain for every test; the log is quiet.
class PortraitFixture : public EngineTestFixture
{
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        engine::setLogEnabled(false);
        DataManager::destoryInstance();
        Downloader::GetInstance()->cancelDownloads();
        SinglePreDownLoad::setPreloadDelegate(nullptr);
    }
    void TearDown() override
    {
        SinglePreDownLoad::setPreloadDelegate(nullptr);
        Downloader::GetInstance()->cancelDownloads();
        DataManager::destoryInstance();
        EngineTestFixture::TearDown();
        engine::setLogEnabled(true);
    }

    std::string cacheDir() const { return PicCacheManager::getInstance()->getCacheDir(); }
    // Puts a picture of w x h pixels in the portrait cache under a file name.
    std::string cachePicture(const std::string& name, uint32_t w, uint32_t h) const
    {
        const std::string path = cacheDir() + name;
        TempFolder::write(path, pngBytes(w, h));
        return path;
    }
    size_t postsNamed(const std::string& name) const
    {
        size_t n = 0;
        for (const auto& p : posts()) {
            n += p.name == name ? 1 : 0;
        }
        return n;
    }
};
