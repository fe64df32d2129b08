#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Response;
}

// A small HTTP server on 127.0.0.1 for tests, serving on its own threads. GET paths answer with a
// configured reply (404 otherwise); a held path makes its GETs wait until released, so a test decides
// when each answer leaves. POSTs of multipart forms are recorded.
class LocalHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
    };
    struct FormPart
    {
        std::string name, filename, contentType, content;
    };
    struct Upload
    {
        std::string path;
        std::string query;
        std::map<std::string, std::string> headers;
        std::vector<FormPart> parts;
    };

    // A body made on the fly, never held whole: `bytes` filler bytes, announced with their length or
    // sent in chunks without one, written `chunkBytes` at a time with a pause after each.
    struct Generated
    {
        uint64_t bytes = 0;
        bool announceLength = true;
        size_t chunkBytes = 64 * 1024;
        int pauseMs = 0;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds a free port and starts serving. False when no port could be bound.
    bool start();
    // Releases every held request and stops; safe to call twice.
    void stop();

    int port() const { return m_port; }
    std::string url(const std::string& path) const;

    void setReply(const std::string& path, Reply reply);
    // Replies given in turn, one per GET; the last one then answers every later GET.
    void setReplies(const std::string& path, std::vector<Reply> replies);
    // GETs of path answer 200 with a generated body (in place of any reply set for it).
    void setGeneratedReply(const std::string& path, Generated generated);
    // Body bytes of generated replies written to the network for path, over all its GETs.
    uint64_t bytesServed(const std::string& path) const;
    // The status every POST answers with (200 unless set).
    void setPostStatus(int status);

    void hold(const std::string& path);
    void release(const std::string& path);

    // Requests that have arrived for a path (counted on arrival, before any hold).
    int hits(const std::string& path) const;
    // Waits until at least count requests for path have arrived; false after timeoutMs.
    bool waitForHits(const std::string& path, int count, int timeoutMs) const;

    // Every request's path, in arrival order.
    std::vector<std::string> requestLog() const;
    std::vector<Upload> uploads() const;

private:
    void serveGenerated(const std::string& path, const Generated& generated, httplib::Response& res);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, Generated> m_generated;
    std::map<std::string, uint64_t> m_served;
    std::map<std::string, std::vector<Reply>> m_queued;
    std::set<std::string> m_held;
    std::map<std::string, int> m_hits;
    std::vector<std::string> m_log;
    std::vector<Upload> m_uploads;
    int m_postStatus = 200;
    bool m_stopping = false;
};
