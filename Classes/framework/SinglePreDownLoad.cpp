/*
 * Fetches one picture over HTTP, repeats the request after failures, and tells both the preload
 * keeper and the notification centre how it ended. sendHttpRequest begins a run, a response either
 * starts another request or reaches finish, and abandon goes to finish directly. m_requestId ties
 * the steps together: it names the awaited request and is 0 when there is none.
 */
#include "framework/SinglePreDownLoad.h"

#include "data/PreloadDownloadDelegate.h"
#include "engine/NotificationCenter.h"
#include "engine/WebClient.h"
#include "framework/PicCacheManager.h"

namespace {
PreloadDownloadDelegate* s_preloadDelegate = nullptr;
}

SinglePreDownLoad* SinglePreDownLoad::create()
{
    SinglePreDownLoad* loader = new SinglePreDownLoad();
    loader->autorelease();
    return loader;
}

void SinglePreDownLoad::setPreloadDelegate(PreloadDownloadDelegate* delegate)
{
    s_preloadDelegate = delegate;
}

PreloadDownloadDelegate* SinglePreDownLoad::getPreloadDelegate()
{
    return s_preloadDelegate;
}

bool SinglePreDownLoad::isPreloading(const std::string& url)
{
    return s_preloadDelegate != nullptr && s_preloadDelegate->isInDownload(url);
}

void SinglePreDownLoad::sendHttpRequest(const std::string& url)
{
    m_url = url;
    m_failedCount = 0;
    start();
}

void SinglePreDownLoad::start()
{
    m_requestId = engine::WebClient::shared().get(
        m_url, m_url, this, webresponse_selector(SinglePreDownLoad::onHttpRequestCompleted));
}

void SinglePreDownLoad::onHttpRequestCompleted(const engine::WebResponse& response)
{
    if (response.request.id != m_requestId) {
        return; // an earlier request of this downloader, or one abandoned
    }
    // Cleared before finish runs, so isRunning() already answers false when the keeper and the
    // observers react.
    m_requestId = 0;
    if (response.succeeded && response.status == 200) {
        const bool stored = PicCacheManager::getInstance()->storeDownloadedPic(
            m_url, response.body.data(), response.body.size());
        finish(stored);
        return;
    }
    ++m_failedCount;
    // Failures 1 to 3 start another request and the fourth ends the run, so one run makes at most
    // four requests.
    if (m_failedCount <= kMaxRepeats) {
        start();
        return;
    }
    m_failedCount = 0;
    finish(false);
}

void SinglePreDownLoad::abandon()
{
    if (m_requestId == 0) {
        return;
    }
    // With the id at 0, a late response no longer matches and is dropped in
    // onHttpRequestCompleted.
    m_requestId = 0;
    m_failedCount = 0;
    finish(false);
}

void SinglePreDownLoad::finish(bool stored)
{
    // Keep this object and the URL alive through the observers' reactions.
    retain();
    const std::string url = m_url;
    if (s_preloadDelegate != nullptr) {
        s_preloadDelegate->onPreloadFinished(url, stored);
    }
    engine::NotificationCenter::shared().post(stored ? url : url + "falied");
    release();
}
