#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What one GET may take; 0 leaves a limit out. A transfer that breaks a limit fails (error set).
struct WebLimits
{
    // The whole transfer, connection included.
    long timeoutSeconds = 0;
    // A body longer than this is refused: at once when the server announces its length, else as soon
    // as the bytes received pass it, so the body is never held whole.
    size_t maxBodyBytes = 0;
    // Slower than minBytesPerSecond, on average, for slowSeconds in a row: abandoned.
    long minBytesPerSecond = 0;
    long slowSeconds = 0;
};

// One GET as the client hands it to a transport: its number, its URL, the caller's tag and limits.
struct WebRequest
{
    uint64_t id = 0;
    std::string url;
    std::string tag;
    WebLimits limits;
};

// How a GET ended. succeeded means the transfer completed (whatever the HTTP status); status is the
// HTTP status when one was received (0 otherwise); error is set when the transfer did not complete.
struct WebOutcome
{
    uint64_t id = 0;
    bool succeeded = false;
    long status = 0;
    std::vector<unsigned char> body;
    std::string error;
};

// The part of the HTTP client that moves bytes. The client calls every operation on the drawing
// thread; an implementation may do the transfer elsewhere but hands outcomes back only through
// takeFinished().
class WebTransport
{
public:
    virtual ~WebTransport() = default;

    virtual void start(const WebRequest& request) = 0;
    // Moves the outcomes finished since the last call into out, in the order they finished.
    virtual void takeFinished(std::vector<WebOutcome>& out) = 0;
    // Stops all work: transfers in flight are abandoned and give no outcome. Returns when every
    // thread of the transport has ended. Safe to call twice.
    virtual void shutdown() = 0;
};

} // namespace engine
