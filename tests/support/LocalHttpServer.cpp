/*
 * Answers GETs on a loopback port with replies prepared by path and records multipart POSTs. Both
 * are counted and logged under m_mutex before their answer goes out. A GET then waits while its
 * path is held and takes a generated reply first, else the next queued one, else the stored one,
 * else a 404. Held GETs, pauses in generated bodies and waitForHits() all sleep on m_changed, so a
 * change they depend on has to notify it. start() must come before url(), which needs the bound
 * port.
 */
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <utility>

LocalHttpServer::LocalHttpServer()
    : m_server(std::make_unique<httplib::Server>())
{
    // One request per connection, so stopping never waits for idle keep-alive connections.
    m_server->set_keep_alive_max_count(1);
    m_server->set_tcp_nodelay(true);
    m_server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_hits[req.path];
        m_log.push_back(req.path);
        m_changed.notify_all();
        // The wait gives up m_mutex, so other requests and release() can go on while this GET is
        // held.
        m_changed.wait(lock, [&] { return m_stopping || m_held.count(req.path) == 0; });
        auto generated = m_generated.find(req.path);
        if (!m_stopping && generated != m_generated.end()) {
            serveGenerated(req.path, generated->second, res);
            return;
        }
        auto queued = m_queued.find(req.path);
        if (queued != m_queued.end() && !queued->second.empty()) {
            // The reply moves into m_replies, which keeps the last one alive: with A and B queued,
            // the GETs get A, B, B and so on.
            m_replies[req.path] = queued->second.front();
            queued->second.erase(queued->second.begin());
        }
        auto it = m_replies.find(req.path);
        if (m_stopping || it == m_replies.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.status = it->second.status;
        res.set_content(it->second.body, it->second.contentType.c_str());
    });
    m_server->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Upload upload;
        upload.path = req.path;
        for (const auto& p : req.params) {
            upload.query += (upload.query.empty() ? "" : "&") + p.first + "=" + p.second;
        }
        for (const auto& h : req.headers) {
            // A header sent twice keeps the value met last.
            upload.headers[h.first] = h.second;
        }
        for (const auto& f : req.files) {
            upload.parts.push_back({ f.second.name, f.second.filename, f.second.content_type, f.second.content });
        }
        // The hit and the upload are stored under one lock, so a test woken by waitForHits() finds
        // the form in uploads().
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_hits[req.path];
        m_log.push_back(req.path);
        m_uploads.push_back(std::move(upload));
        m_changed.notify_all();
        res.status = m_postStatus;
        res.set_content("stored", "text/plain");
    });
}

// The thread must be joined before the members its handlers use are destroyed.
LocalHttpServer::~LocalHttpServer() { stop(); }

void LocalHttpServer::serveGenerated(const std::string& path, const Generated& generated, httplib::Response& res)
{
    res.status = 200;
    // Writes the next chunk at offset; false ends the reply (the client went, or the server stops).
    auto writeChunk = [this, path, generated](size_t offset, httplib::DataSink& sink) {
        // The min keeps the unsigned subtraction from wrapping. With 150000 bytes and chunks of
        // 65536, the writes are 65536, 65536 and 18928 bytes.
        const size_t left = static_cast<size_t>(generated.bytes - std::min<uint64_t>(generated.bytes, offset));
        if (left == 0) {
            sink.done();
            return true;
        }
        const std::string chunk(std::min(left, generated.chunkBytes), 'x');
        if (!sink.write(chunk.data(), chunk.size())) {
            return false;
        }
        // Locked only after the write, so a slow client does not block other requests, and only
        // written bytes are counted.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_served[path] += chunk.size();
        if (generated.pauseMs > 0) {
            // The predicate looks at m_stopping alone: stop() cuts the pause short, while other
            // notifications do not.
            m_changed.wait_for(lock, std::chrono::milliseconds(generated.pauseMs), [this] { return m_stopping; });
        }
        return !m_stopping;
    };
    if (generated.announceLength) {
        // The provider runs after the GET handler has returned and freed m_mutex, so writeChunk
        // can lock it and needs its own copies of path and generated.
        res.set_content_provider(static_cast<size_t>(generated.bytes), "application/octet-stream",
            [writeChunk](size_t offset, size_t, httplib::DataSink& sink) { return writeChunk(offset, sink); });
    } else {
        res.set_chunked_content_provider("application/octet-stream", writeChunk);
    }
}

void LocalHttpServer::setGeneratedReply(const std::string& path, Generated generated)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_generated[path] = generated;
}

uint64_t LocalHttpServer::bytesServed(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_served.find(path);
    return it == m_served.end() ? 0 : it->second;
}

bool LocalHttpServer::start()
{
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        return false;
    }
    // The port is bound before the thread starts, so m_port is already final when the thread
    // begins to listen.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() only reaches a server that is already in its accept loop.
    while (!m_server->is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LocalHttpServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_changed.notify_all();
    }
    // m_stopping is set and notified first: a handler still held or pausing would otherwise keep
    // the join below waiting.
    m_server->stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::string LocalHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void LocalHttpServer::setReply(const std::string& path, Reply reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[path] = std::move(reply);
}

void LocalHttpServer::setReplies(const std::string& path, std::vector<Reply> replies)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queued[path] = std::move(replies);
    // Drops the reply left from earlier use, so an empty list leads to a 404 and not to an old
    // answer.
    m_replies.erase(path);
}

void LocalHttpServer::setPostStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_postStatus = status;
}

// Affects GETs that reach the wait later or are still in it; one already past it is answered.
void LocalHttpServer::hold(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.insert(path);
}

void LocalHttpServer::release(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.erase(path);
    m_changed.notify_all();
}

int LocalHttpServer::hits(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

bool LocalHttpServer::waitForHits(const std::string& path, int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Counts all arrivals since construction, so requests that came before this call satisfy it at
    // once.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        auto it = m_hits.find(path);
        return it != m_hits.end() && it->second >= count;
    });
}

std::vector<std::string> LocalHttpServer::requestLog() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

std::vector<LocalHttpServer::Upload> LocalHttpServer::uploads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uploads;
}
