/*
 * Fetches URLs on a single worker thread that drives a libcurl multi handle. start queues a
 * request and wakes the worker; run turns each request into a Transfer, lets libcurl advance them
 * all, and queues a WebOutcome that takeFinished hands over. The two queues and the stop flags are
 * shared under m_mutex, while the transfers belong to the worker alone. shutdown must join the
 * worker before the multi handle is destroyed, which the destructor's order ensures.
 */
#include "engine/CurlWebTransport.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {
// curl_global_init has to come before other libcurl use, and call_once keeps transports built on
// different threads from running it twice.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

// State of one download, used only by the worker. libcurl holds raw pointers to this object and
// its error buffer, so it must stay at one address and outlive its easy handle; the unique_ptr in
// run keeps the address fixed when the list grows.
struct CurlWebTransport::Transfer
{
    uint64_t id = 0;
    std::string url;
    CURL* easy = nullptr;
    std::vector<unsigned char> body;
    // Zero means no limit.
    size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // libcurl's body receiver: a chunk that would take the body past its limit ends the transfer.
    static size_t append(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 1000
        // and 900 bytes held, a chunk of 100 fits exactly and one of 101 is refused. This also
        // covers servers that announce no length.
        if (transfer->maxBodyBytes != 0 && n > transfer->maxBodyBytes - transfer->body.size()) {
            transfer->tooLarge = true;
            // Returning fewer bytes than were offered makes libcurl fail the transfer with a write
            // error; tooLarge lets run report the real cause.
            return 0;
        }
        transfer->body.insert(transfer->body.end(), data, data + n);
        return n;
    }
};

CurlWebTransport::CurlWebTransport()
    : CurlWebTransport(Options {})
{
}

CurlWebTransport::CurlWebTransport(Options options)
    : m_options(options)
{
    initCurlOnce();
    m_multi = curl_multi_init();
    if (m_multi == nullptr) {
        ENGINE_ERROR("http: cannot create the transfer handle; requests will fail");
    }
}

CurlWebTransport::~CurlWebTransport()
{
    shutdown();
    if (m_multi != nullptr) {
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    }
}

void CurlWebTransport::start(const WebRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping || m_multi == nullptr) {
        // A refusal travels through m_finished like any other outcome, so the caller learns of it
        // from takeFinished and not from this call.
        WebOutcome failed;
        failed.id = request.id;
        failed.error = "http client stopped";
        m_finished.push_back(std::move(failed));
        return;
    }
    m_incoming.push_back(request);
    // The thread is created by the first accepted request, so an unused transport has none.
    if (!m_worker.joinable()) {
        m_worker = std::thread(&CurlWebTransport::run, this);
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void CurlWebTransport::takeFinished(std::vector<WebOutcome>& out)
{
    // Outcomes are appended to the caller's list, which is not cleared first.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (WebOutcome& outcome : m_finished) {
        out.push_back(std::move(outcome));
    }
    m_finished.clear();
}

size_t CurlWebTransport::finishedWaiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished.size();
}

void CurlWebTransport::shutdown()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped) {
            return;
        }
        m_stopping = true;
        m_stopped = true;
        // The thread is moved out under the lock but joined after releasing it: run needs the same
        // mutex to see m_stopping, so joining while holding it would deadlock.
        worker = std::move(m_worker);
        if (m_multi != nullptr) {
            curl_multi_wakeup(static_cast<CURLM*>(m_multi));
        }
    }
    if (worker.joinable()) {
        worker.join();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared only after the join, since the worker may still add outcomes until then. Results not
    // yet taken are dropped.
    m_incoming.clear();
    m_finished.clear();
}

void CurlWebTransport::run()
{
    auto* multi = static_cast<CURLM*>(m_multi);
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<WebRequest> incoming;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                break;
            }
            // Taking the whole queue by swap keeps the lock short, so start does not wait while
            // transfers are set up.
            incoming.swap(m_incoming);
        }
        for (WebRequest& request : incoming) {
            auto transfer = std::make_unique<Transfer>();
            transfer->id = request.id;
            transfer->url = std::move(request.url);
            transfer->maxBodyBytes = request.limits.maxBodyBytes;
            CURL* easy = curl_easy_init();
            if (easy == nullptr) {
                WebOutcome failed;
                failed.id = transfer->id;
                failed.error = "cannot create a transfer";
                std::lock_guard<std::mutex> lock(m_mutex);
                m_finished.push_back(std::move(failed));
                continue;
            }
            transfer->easy = easy;
            curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
            // Keeps libcurl from using signals for timeouts, which do not mix with threads.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::append);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_options.maxRedirects);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, m_options.connectTimeoutSeconds);
            const WebLimits& limits = request.limits;
            // Both values are needed for a request's own speed rule. With minBytesPerSecond 100
            // and slowSeconds 0, the fallback applies: under 1 byte per second for stallSeconds.
            if (limits.minBytesPerSecond > 0 && limits.slowSeconds > 0) {
                curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.minBytesPerSecond);
                curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.slowSeconds);
            } else {
                curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
                curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, m_options.stallSeconds);
            }
            // Without this option libcurl sets no limit on total time, leaving only the connect
            // and stall limits.
            if (limits.timeoutSeconds > 0) {
                curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.timeoutSeconds);
            }
            if (limits.maxBodyBytes > 0) {
                // Refused before any byte of the body when the server announces a longer one.
                curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
            }
#if LIBCURL_VERSION_NUM >= 0x075500
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // Redirects need their own restriction, because a permitted first URL can lead to
            // another scheme.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
            curl_multi_add_handle(multi, easy);
            active.push_back(std::move(transfer));
        }
        // Must be empty before the next swap, or these requests would go back into m_incoming and
        // run again.
        incoming.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            // Copied now because the message is no longer valid once the handle is removed from
            // the multi handle.
            const CURLcode result = message->data.result;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            WebOutcome outcome;
            outcome.id = transfer->id;
            // Success means the transfer completed, not that the server agreed: a 404 with a full
            // reply counts as succeeded, with status 404.
            outcome.succeeded = result == CURLE_OK;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
            if (transfer->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                outcome.succeeded = false;
                outcome.error = "body longer than " + std::to_string(transfer->maxBodyBytes) + " bytes";
            } else if (!outcome.succeeded) {
                // libcurl may leave the buffer empty, in which case the generic text for the code
                // is used.
                outcome.error = transfer->error[0] != '\0' ? transfer->error : curl_easy_strerror(result);
            }
            if (outcome.succeeded) {
                outcome.body = std::move(transfer->body);
            }
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            // Erasing frees the Transfer, so it follows curl_easy_cleanup, while libcurl can still
            // refer to it.
            for (auto it = active.begin(); it != active.end(); ++it) {
                if (it->get() == transfer) {
                    active.erase(it);
                    break;
                }
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished.push_back(std::move(outcome));
        }
        // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup sent
        // before the poll begins is remembered, so a request queued just after the swap is not
        // delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stopping: abandon what is still in flight.
    for (auto& transfer : active) {
        // These transfers get no outcome; the Transfer objects are freed when active goes out of
        // scope.
        curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
}

} // namespace engine
