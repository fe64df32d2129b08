/*
 * Matches finished transfers to the handlers waiting for them. get() files a pending entry under a
 * fresh number and starts the transport; deliverCompletions() later collects the outcomes, takes
 * each entry out by that number and calls its target. A destruction hook clears targets that die
 * in between, and shutdown() drops whatever is still pending.
 */
#include "engine/WebClient.h"

#include <utility>

#include "engine/AutoreleasePool.h"
#include "engine/CurlWebTransport.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Set while the shared client exists, so a destruction during process exit finds no stale client.
WebClient* g_client = nullptr;
} // namespace

WebClient& WebClient::shared()
{
    static WebClient client;
    return client;
}

WebClient::WebClient()
{
    g_client = this;
    Ref::addDestructionHook(&WebClient::targetDestroyed);
}

WebClient::~WebClient()
{
    shutdown();
    g_client = nullptr;
}

void WebClient::targetDestroyed(Ref* dying)
{
    if (g_client == nullptr) {
        return;
    }
    for (auto& entry : g_client->m_pending) {
        // Only the target is cleared: the transfer goes on, and its outcome is discarded on
        // delivery.
        if (entry.second.target == dying) {
            entry.second.target = nullptr;
        }
    }
}

WebTransport& WebClient::transport()
{
    if (!m_transport) {
        m_transport = std::make_unique<CurlWebTransport>();
    }
    return *m_transport;
}

void WebClient::setTransport(std::unique_ptr<WebTransport> transport)
{
    // Runs while the old transport is still installed, so its work has ended before it is
    // replaced.
    shutdown();
    m_transport = std::move(transport);
}

void WebClient::shutdown()
{
    if (m_transport) {
        m_transport->shutdown();
        m_transport.reset();
    }
    if (!m_pending.empty()) {
        ENGINE_WARN("http: %zu request(s) dropped unanswered at shutdown", m_pending.size());
        m_pending.clear();
    }
}

uint64_t WebClient::get(
    const std::string& url, const std::string& tag, Ref* target, SEL_WebResponse callback, const WebLimits& limits)
{
    // A null callback also nulls the target, so delivery has just one pointer to test.
    Pending pending { WebRequest { m_nextId++, url, tag, limits }, callback != nullptr ? target : nullptr, callback };
    const uint64_t id = pending.request.id;
    WebTransport& t = transport();
    m_pending.emplace(id, pending);
    t.start(pending.request);
    return id;
}

int WebClient::deliverCompletions()
{
    // The flag keeps a handler that calls back in here from starting a second batch inside the
    // first.
    if (m_delivering || !m_transport) {
        return 0;
    }
    std::vector<WebOutcome> finished;
    m_transport->takeFinished(finished);
    if (finished.empty()) {
        return 0;
    }
    m_delivering = true;
    int called = 0;
    for (WebOutcome& outcome : finished) {
        auto it = m_pending.find(outcome.id);
        // Happens when an earlier handler of the batch called shutdown() or setTransport(), which
        // empties m_pending.
        if (it == m_pending.end()) {
            continue;
        }
        // Taken out before the handler runs, so the handler may call get() or shutdown() without
        // touching an entry in use here.
        Pending pending = std::move(it->second);
        m_pending.erase(it);
        // Looked up only now: an earlier handler of this batch may have destroyed the target.
        if (pending.target == nullptr) {
            continue;
        }
        // Lives only for this call; a handler that needs the body later must copy it.
        WebResponse response { outcome.succeeded, outcome.status, std::move(outcome.body), std::move(outcome.error),
            std::move(pending.request) };
        (pending.target->*pending.callback)(response);
        ++called;
        // Objects the handler autoreleased go now, before the next outcome; a target freed here is
        // nulled in its remaining entries.
        AutoreleasePool::shared().drain();
    }
    m_delivering = false;
    return called;
}

} // namespace engine
