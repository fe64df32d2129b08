#pragma once

#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/WebTransport.h"

namespace engine {

// The HTTP client's transport on libcurl: one worker thread runs every transfer of a multi handle,
// so several GETs are in flight at once. The drawing thread only queues requests and collects
// outcomes, both under one lock; the worker touches no engine object.
//
// Only http and https URLs are fetched (also when following redirects): URLs come from downloaded
// configuration, and other schemes would let it read local files or reach other services.
class CurlWebTransport : public WebTransport
{
public:
    struct Options
    {
        long connectTimeoutSeconds = 30;
        // A transfer slower than one byte per second for this long is abandoned.
        long stallSeconds = 60;
        long maxRedirects = 5;
    };

    CurlWebTransport();
    explicit CurlWebTransport(Options options);
    ~CurlWebTransport() override;

    void start(const WebRequest& request) override;
    void takeFinished(std::vector<WebOutcome>& out) override;
    void shutdown() override;

    // Outcomes waiting to be taken (tests watch this without delivering).
    size_t finishedWaiting() const;

private:
    struct Transfer;
    void run();

    const Options m_options;
    void* m_multi = nullptr;
    std::thread m_worker;

    mutable std::mutex m_mutex;
    std::vector<WebRequest> m_incoming;
    std::vector<WebOutcome> m_finished;
    bool m_stopping = false;
    bool m_stopped = false;
};

} // namespace engine
