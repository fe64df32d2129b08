#pragma once

#include "engine/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
struct WebResponse;
}
class PreloadDownloadDelegate;

// One preloaded portrait: a GET of its URL repeated up to 3 times after a failure. A stored picture
// is announced under the URL; after the last failure, or when the picture cannot be written, the URL
// followed by "falied" is posted, so sprites waiting for this URL fetch it themselves. Either way the
// preload keeper (see setPreloadDelegate) hears of the end.
//
// The HTTP client does not hold its targets: the owner keeps the downloader while it runs.
class SinglePreDownLoad : public engine::Ref
{
public:
    static constexpr int kMaxRepeats = 3;

    static SinglePreDownLoad* create();

    void sendHttpRequest(const std::string& url);
    const std::string& getUrl() const { return m_url; }
    int getFailedCount() const { return m_failedCount; }
    bool isRunning() const { return m_requestId != 0; }

    // Ends a download that is still running (the session ended): its completion is ignored, and it
    // is reported as failed at once.
    void abandon();

    // The keeper of the preload list; not owned; null when no preload runs.
    static void setPreloadDelegate(PreloadDownloadDelegate* delegate);
    static PreloadDownloadDelegate* getPreloadDelegate();
    // Whether the preload is fetching this URL now (false without a keeper).
    static bool isPreloading(const std::string& url);

private:
    SinglePreDownLoad() = default;
    void start();
    void onHttpRequestCompleted(const engine::WebResponse& response);
    void finish(bool stored);

    std::string m_url;
    int m_failedCount = 0;
    uint64_t m_requestId = 0;
};
