/*
 * Fetches the tables as a chain, one request at a time, and single portraits independently of it.
 * onTableCompleted() steers the chain: it stores the body and requests the next table, schedules a
 * retry of the same one, or stops. m_index is the table in hand, and m_tableRequestId names the
 * one request whose answer still counts, with 0 for none.
 */
#include "framework/Downloader.h"

#include "data/Notifications.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/WebClient.h"
#include "framework/PicCacheManager.h"

namespace {

// The part after the last "/", when it can name a file in the writable folder; "" otherwise.
std::string tableFileName(const std::string& url)
{
    // "tables/bi.png" gives "bi.png", and a URL ending in "/" gives "". No slash can remain in the
    // name, so the file lands directly in the writable folder.
    const size_t slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        return std::string();
    }
    for (unsigned char c : name) {
        if (c == '\\' || c < 0x20 || c == 0x7F) {
            return std::string();
        }
    }
    return name;
}

} // namespace

Downloader* Downloader::GetInstance()
{
    // Lives for the process; the HTTP client and the scheduler hold it by plain pointer.
    static Downloader* instance = new Downloader();
    return instance;
}

engine::WebLimits Downloader::defaultTableLimits()
{
    engine::WebLimits limits;
    limits.maxBodyBytes = kTableMaxBytes;
    limits.minBytesPerSecond = kTableMinBytesPerSecond;
    limits.slowSeconds = kTableSlowSeconds;
    return limits;
}

void Downloader::downloadRes()
{
    cancelDownloads();
    m_downloadNames.clear();
    if (m_urls.empty()) {
        return;
    }
    requestTable();
}

void Downloader::cancelDownloads()
{
    // The request itself is not stopped; with the id at 0, onTableCompleted() drops its answer.
    m_tableRequestId = 0;
    m_index = 0;
    if (m_retryPending) {
        engine::Scheduler::shared().unschedule(this, schedule_selector(Downloader::retryTable));
        m_retryPending = false;
    }
}

void Downloader::requestTable()
{
    const std::string& url = m_urls[m_index];
    // The file name travels as the request's tag and comes back with the response. An unusable
    // name is "" and ends the chain when the answer is stored.
    m_tableRequestId = engine::WebClient::shared().get(
        url, tableFileName(url), this, webresponse_selector(Downloader::onTableCompleted), m_tableLimits);
}

void Downloader::retryTable(float dt)
{
    (void)dt;
    m_retryPending = false;
    if (m_index < m_urls.size()) {
        requestTable();
    }
}

void Downloader::onTableCompleted(const engine::WebResponse& response)
{
    if (m_tableRequestId == 0 || response.request.id != m_tableRequestId) {
        return; // an abandoned chain's answer
    }
    // Cleared before the outcome is known: each branch below either sets a new id, marks a retry
    // or leaves the chain ended.
    m_tableRequestId = 0;
    if (!response.succeeded || response.status != 200) {
        ENGINE_WARN("table %zu failed (status %ld%s%s); trying again", m_index, response.status,
            response.error.empty() ? "" : ", ", response.error.c_str());
        // m_index stays as it is, so the retry asks for the same table. Nothing here limits the
        // number of tries; cancelDownloads() ends them.
        m_retryPending = true;
        engine::Scheduler::shared().scheduleOnce(
            this, schedule_selector(Downloader::retryTable), kTableRetrySeconds);
        return;
    }
    const std::string& name = response.request.tag;
    const std::string path = engine::FileAccess::shared().writableFolder() + name;
    if (name.empty()
        || !PicCacheManager::writeFileReplacing(path, response.body.data(), response.body.size())) {
        ENGINE_WARN("table %zu could not be stored; the table downloads stop", m_index);
        m_index = 0;
        return;
    }
    m_downloadNames.push_back(path);
    ++m_index;
    if (m_index < m_urls.size()) {
        requestTable();
        return;
    }
    // Reset before posting, so an observer that calls downloadRes() from the notice starts a clean
    // chain.
    m_index = 0;
    engine::NotificationCenter::shared().post(notify::EVENT_ACK_DOWNLOAD_RES);
}

bool Downloader::sendHttpRequest(const std::string& url)
{
    if (PicCacheManager::getInstance()->getPicPathByUrl(url).empty()) {
        return false;
    }
    engine::WebClient::shared().get(url, url, this, webresponse_selector(Downloader::onPortraitCompleted));
    return true;
}

void Downloader::onPortraitCompleted(const engine::WebResponse& response)
{
    const std::string url = response.request.url;
    const bool stored = response.succeeded && response.status == 200
        && PicCacheManager::getInstance()->storeDownloadedPic(
            url, response.body.data(), response.body.size());
    engine::NotificationCenter::shared().post(stored ? url : url + "falied");
}
