#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// HTTP that runs to completion on the calling thread (libcurl easy interface), for the few
// transfers the app makes while the drawing thread waits: a small download with a time-out and a
// form upload. Every call has a time-out, so a dead connection never holds the caller for ever.
// Only http and https URLs are used.
//
// The shared helper is replaceable: tests of callers can install a subclass with canned results.
class BlockingHttp
{
public:
    struct Result
    {
        // The transfer ran to its end (any HTTP status). False on connection failure, time-out, a
        // refused chunk or an unreadable file part.
        bool completed = false;
        long status = 0;
        std::string error;
        // Response header lines and body, for postMultipart (get hands its body to the sink).
        std::string headers;
        std::string body;
    };

    // Receives each chunk of the body exactly as it arrived; returning false stops the transfer,
    // which then counts as not completed.
    using ChunkSink = std::function<bool(const char* data, size_t size)>;

    struct FormPart
    {
        std::string name;
        // A text part holds value; a file part names filePath (sent with its size and file name)
        // and contentType.
        std::string value;
        std::string filePath;
        std::string contentType;

        static FormPart text(std::string name, std::string value);
        static FormPart file(std::string name, std::string path, std::string contentType);
    };

    virtual ~BlockingHttp() = default;

    static BlockingHttp& shared();
    static void setShared(std::unique_ptr<BlockingHttp> helper);

    virtual Result get(const std::string& url, long timeoutSeconds, const ChunkSink& sink);
    virtual Result postMultipart(const std::string& url, const std::vector<FormPart>& parts, long timeoutSeconds = 60);
};

} // namespace engine
