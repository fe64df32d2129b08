#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/WebTransport.h"

namespace engine {

// What a completion handler receives: the outcome and the request with its tag.
struct WebResponse
{
    bool succeeded = false;
    long status = 0;
    std::vector<unsigned char> body;
    std::string error;
    WebRequest request;
};

using SEL_WebResponse = void (Ref::*)(const WebResponse&);

// Asynchronous HTTP GET. Requests go to a transport (libcurl on one worker thread unless a test
// installs another); completions wait in the transport until deliverCompletions(), which the frame
// loop calls between steps. Each completion is handed to its target synchronously on the drawing
// thread and followed by a pool drain. Several requests may be in flight; they complete in whatever
// order the transfers finish.
//
// Targets are not retained: a target destroyed before its completion is simply not called.
class WebClient
{
public:
    static WebClient& shared();
    ~WebClient();

    // Starts a GET; returns the request's number. A null target or callback means nobody is told.
    uint64_t get(const std::string& url, const std::string& tag, Ref* target, SEL_WebResponse callback,
        const WebLimits& limits = WebLimits());

    // Delivers every completion that has arrived; those arriving meanwhile wait for the next call.
    // Returns the number of handlers called. A call made from inside a handler does nothing.
    int deliverCompletions();

    size_t pendingCount() const { return m_pending.size(); }

    // Installs a transport (the old one is shut down; requests still pending are dropped unanswered).
    void setTransport(std::unique_ptr<WebTransport> transport);
    // The current transport, made on first use (libcurl).
    WebTransport& transport();

    // Stops the transport and joins its thread; pending requests are dropped. The client can be used
    // again afterwards (a new transport is made).
    void shutdown();

private:
    WebClient();
    static void targetDestroyed(Ref* dying);

    struct Pending
    {
        WebRequest request;
        Ref* target;
        SEL_WebResponse callback;
    };
    std::map<uint64_t, Pending> m_pending;
    std::unique_ptr<WebTransport> m_transport;
    uint64_t m_nextId = 1;
    bool m_delivering = false;
};

} // namespace engine

#define webresponse_selector(SELECTOR) static_cast<::engine::SEL_WebResponse>(&SELECTOR)
