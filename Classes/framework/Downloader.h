#pragma once

#include "engine/Ref.h"
#include "engine/WebTransport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct WebResponse;
}

// The HTTP downloads of the data tables and of single portraits, through the engine's HTTP client.
//
// Tables: downloadRes fetches the URLs one after another and stores each body in the writable folder
// under the URL's last segment ("bi.png"); after the last one it posts "EVENT_ACK_DOWNLOAD_RES". Only a
// status 200 counts. A table is bounded: a body longer than 4 MiB is refused without being held (a
// table is a few kilobytes), and a transfer that stays under 1 KiB/s for 15 s is abandoned; both count
// as failures. A failure is tried again after a second until the loading screen gives up (its
// connection-failed or network-error box cancels the downloads). A file that cannot be written stops
// the chain without a notice. A new downloadRes, or cancelDownloads at the end of a session, abandons
// the chain under way: its late answers are ignored. The stored table list holds this run's files only.
//
// Portraits: sendHttpRequest stores a status 200 body in the portrait cache (unless a file is already
// there) and posts the URL; any failure, including a picture that cannot be written, posts the URL
// followed by "falied".
//
// Drawing thread only.
class Downloader : public engine::Ref
{
public:
    static constexpr float kTableRetrySeconds = 1.0f;
    static constexpr size_t kTableMaxBytes = 4 * 1024 * 1024;
    static constexpr long kTableMinBytesPerSecond = 1024;
    static constexpr long kTableSlowSeconds = 15;

    static Downloader* GetInstance();

    void setUrls(const std::vector<std::string>& urls) { m_urls = urls; }
    const std::vector<std::string>& getUrls() const { return m_urls; }
    void setDowmloadNames(const std::vector<std::string>& names) { m_downloadNames = names; }
    // The stored table files of the current run, in URL order.
    const std::vector<std::string>& getDowmloadNames() const { return m_downloadNames; }

    // Starts the table downloads from the first URL; nothing with an empty list.
    void downloadRes();
    // Abandons the table chain under way (nothing is posted for it any more).
    void cancelDownloads();
    // Whether a table chain is under way (a request in flight or a retry waiting).
    bool isDownloadingTables() const { return m_tableRequestId != 0 || m_retryPending; }
    int getCurrentIndex() const { return static_cast<int>(m_index); }

    // What each table GET may take (the limits above unless a test shortens them).
    const engine::WebLimits& getTableLimits() const { return m_tableLimits; }
    void setTableLimits(const engine::WebLimits& limits) { m_tableLimits = limits; }

    // One portrait. False (nothing fetched, nothing posted) when the URL has no cache file.
    bool sendHttpRequest(const std::string& url);

private:
    Downloader() = default;

    void requestTable();
    void retryTable(float dt);
    void onTableCompleted(const engine::WebResponse& response);
    void onPortraitCompleted(const engine::WebResponse& response);

    std::vector<std::string> m_urls;
    std::vector<std::string> m_downloadNames;
    size_t m_index = 0;
    uint64_t m_tableRequestId = 0;
    bool m_retryPending = false;
    engine::WebLimits m_tableLimits = defaultTableLimits();

    static engine::WebLimits defaultTableLimits();
};
