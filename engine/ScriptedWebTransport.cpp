/*
 * Keeps requests and their scripted answers in memory until they are collected. The request list
 * and the answered flags grow together and never shrink, so one index addresses both and stays
 * valid. Completing or failing a request builds an outcome and passes it through answer, which
 * marks the request and queues the outcome for takeFinished to drain.
 */
#include "engine/ScriptedWebTransport.h"

#include <utility>

namespace engine {

void ScriptedWebTransport::start(const WebRequest& request)
{
    m_requests.push_back(request);
    m_answered.push_back(false);
    // A request started after shutdown is still recorded, then failed at once, so its outcome
    // waits for the next takeFinished.
    if (m_stopped) {
        WebOutcome failed;
        failed.id = request.id;
        failed.error = "http client stopped";
        answer(m_requests.size() - 1, std::move(failed));
    }
}

// Appends to out, keeping what it already holds.
void ScriptedWebTransport::takeFinished(std::vector<WebOutcome>& out)
{
    for (WebOutcome& outcome : m_finished) {
        out.push_back(std::move(outcome));
    }
    m_finished.clear();
}

// Queued outcomes are dropped, but their requests stay marked as answered and cannot be answered
// again.
void ScriptedWebTransport::shutdown()
{
    m_stopped = true;
    m_finished.clear();
}

std::vector<size_t> ScriptedWebTransport::unanswered() const
{
    std::vector<size_t> indexes;
    for (size_t i = 0; i < m_requests.size(); ++i) {
        if (!m_answered[i]) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

// With several requests for the same url the oldest comes first; once it is answered, the next
// call finds the following one.
long ScriptedWebTransport::findUnanswered(const std::string& url) const
{
    for (size_t i = 0; i < m_requests.size(); ++i) {
        if (!m_answered[i] && m_requests[i].url == url) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

// A limit of 0 means no limit. With a limit of 10, a body of 10 bytes passes and one of 11 fails.
// An index out of range skips this check and is refused by answer.
bool ScriptedWebTransport::complete(size_t index, long status, const std::string& body)
{
    // A body past the request's limit fails as it would on the network.
    if (index < m_requests.size() && m_requests[index].limits.maxBodyBytes != 0
        && body.size() > m_requests[index].limits.maxBodyBytes) {
        return fail(index, "body longer than " + std::to_string(m_requests[index].limits.maxBodyBytes) + " bytes");
    }
    WebOutcome outcome;
    outcome.succeeded = true;
    outcome.status = status;
    outcome.body.assign(body.begin(), body.end());
    return answer(index, std::move(outcome));
}

bool ScriptedWebTransport::fail(size_t index, const std::string& error)
{
    WebOutcome outcome;
    outcome.error = error;
    return answer(index, std::move(outcome));
}

bool ScriptedWebTransport::answer(size_t index, WebOutcome outcome)
{
    if (index >= m_requests.size() || m_answered[index]) {
        return false;
    }
    m_answered[index] = true;
    // The id is filled in here, so complete and fail need not set it.
    outcome.id = m_requests[index].id;
    m_finished.push_back(std::move(outcome));
    return true;
}

} // namespace engine
