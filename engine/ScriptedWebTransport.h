#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/WebTransport.h"

namespace engine {

// The HTTP client's transport for tests: nothing goes on the network. Every request is recorded
// (URL and tag, in request order); the test completes or fails each one when it wants, in any order,
// and the completion reaches its handler at the client's next deliverCompletions() (between steps
// when the frame loop runs).
class ScriptedWebTransport : public WebTransport
{
public:
    void start(const WebRequest& request) override;
    void takeFinished(std::vector<WebOutcome>& out) override;
    void shutdown() override;

    // Every request started, answered or not, in request order.
    const std::vector<WebRequest>& requests() const { return m_requests; }
    // Indexes into requests() of those not answered yet, in request order.
    std::vector<size_t> unanswered() const;
    // Index of the first unanswered request for url, or -1.
    long findUnanswered(const std::string& url) const;

    // Answers request index: a completed transfer with this status and body, or a failed one. False
    // when there is no such request or it was answered already. A body longer than the request's
    // limit makes a failed transfer, as on the network.
    bool complete(size_t index, long status, const std::string& body);
    bool fail(size_t index, const std::string& error = "connection failed");

    // Answers queued but not yet taken by the client.
    size_t answersWaiting() const { return m_finished.size(); }

private:
    bool answer(size_t index, WebOutcome outcome);

    std::vector<WebRequest> m_requests;
    std::vector<bool> m_answered;
    std::vector<WebOutcome> m_finished;
    bool m_stopped = false;
};

} // namespace engine
