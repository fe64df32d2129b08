/*
 * Runs a loopback TCP server on a background thread that serves one client at a time and cuts its
 * byte stream into descrambled frames. run alternates between acceptClient and readClient;
 * received bytes go through m_inbox to cutFrames, which queues frames for nextFrame and also
 * returns them for the handler. Test threads share this state under m_mutex, wait on m_changed,
 * and wake a blocked poll through m_wakePipe. sendFrame, sendRaw and setKeys take m_sendMutex
 * before m_mutex. The keys roll with the bytes, so frames must leave in the order they were
 * scrambled.
 */
#include "TestGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a write to a closed
// connection into a false result instead of a SIGPIPE that would end the test process.
bool writeAll(int fd, const uint8_t* bytes, size_t n)
{
    while (n > 0) {
        ssize_t w = ::send(fd, bytes, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            return false;
        }
        bytes += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// An absolute time on the steady clock, so wake-ups that do not satisfy a wait's condition do not
// extend the timeout.
std::chrono::steady_clock::time_point deadline(int timeoutMs)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
}

} // namespace

TestGameServer::TestGameServer() = default;

TestGameServer::~TestGameServer()
{
    stop();
}

bool TestGameServer::start(uint16_t port)
{
    // A second start without a stop would overwrite the descriptors and the thread object still in
    // use.
    if (m_listenFd >= 0) {
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Set on the listening socket before listen, because accepted sockets inherit the size from
    // it.
    if (m_recvBufferSize > 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &m_recvBufferSize, sizeof m_recvBufferSize);
    }
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // getsockname comes after bind so that addr holds the port the system picked when 0 was asked
    // for. The pipe is made last, so a failure anywhere in this chain leaves only fd to close.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_port = ntohs(addr.sin_port);
    // Cleared before the thread starts, since a previous stop leaves it set and run would return
    // at once.
    m_stopping = false;
    m_thread = std::thread(&TestGameServer::run, this);
    return true;
}

void TestGameServer::stop()
{
    // Makes stop harmless before a start and on a second call, such as the destructor's after an
    // explicit stop.
    if (!m_thread.joinable()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // The thread may be blocked in the condition variable (reading paused) or in poll, so both are
    // woken: this covers the first, the pipe byte the second.
    m_changed.notify_all();
    char c = 1;
    ssize_t ignored = ::write(m_wakePipe[1], &c, 1);
    (void)ignored;
    // The descriptors are closed only after the join, because the thread polls them until it
    // returns.
    m_thread.join();
    dropClient();
    ::close(m_listenFd);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    m_listenFd = -1;
    m_wakePipe[0] = m_wakePipe[1] = -1;
}

// Also resets the keys in use, so frames can be scrambled before any client connects; acceptClient
// copies the initial key again for each new client.
void TestGameServer::setInitialKey(const Key& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_initialKey = key;
    m_sendKey = key;
    m_recvKey = key;
}

void TestGameServer::setKeys(const Key& send, const Key& recv)
{
    // Waits for a sendFrame in progress, so the keys never change between its scrambling and the
    // end of its write.
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sendKey = send;
    m_recvKey = recv;
}

void TestGameServer::setSessionKeySwitch(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_switchKeys = on;
}

void TestGameServer::setFrameHandler(FrameHandler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

void TestGameServer::setReading(bool on)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reading = on;
    }
    m_changed.notify_all();
    // The thread may be in poll waiting for client bytes; the wake byte brings it back to run,
    // which looks at m_reading again before the next read.
    char c = 1;
    ssize_t ignored = ::write(m_wakePipe[1], &c, 1);
    (void)ignored;
}

void TestGameServer::setRawMode(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_raw = on;
}

bool TestGameServer::waitForClient(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_until(lock, deadline(timeoutMs), [this] { return m_clientFd >= 0; });
}

bool TestGameServer::waitForClientGone(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The accepted count keeps this from succeeding before the first client has ever connected.
    return m_changed.wait_until(lock, deadline(timeoutMs), [this] { return m_accepted > 0 && m_clientFd < 0; });
}

int TestGameServer::clientsAccepted()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accepted;
}

// Hands out each frame once, oldest first, and leaves out untouched on a timeout. Frames are
// queued here even when a handler is set.
bool TestGameServer::nextFrame(Frame& out, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_changed.wait_until(lock, deadline(timeoutMs), [this] { return !m_frames.empty(); })) {
        return false;
    }
    out = std::move(m_frames.front());
    m_frames.pop_front();
    return true;
}

bool TestGameServer::streamBroken()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_broken;
}

bool TestGameServer::waitForRawBytes(size_t count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_until(lock, deadline(timeoutMs), [&] { return m_raw_bytes.size() >= count; });
}

TestGameServer::Bytes TestGameServer::rawReceived()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_raw_bytes;
}

// Rolls m_sendKey even if the result is never sent, so the client can follow only when the frames
// reach it complete and in the order they were made here.
TestGameServer::Bytes TestGameServer::scrambleFrame(int id, const Bytes& body)
{
    Bytes frame = encodeFrame(id, body);
    std::lock_guard<std::mutex> lock(m_mutex);
    scramble(frame.data(), frame.size(), m_sendKey);
    return frame;
}

bool TestGameServer::sendFrame(int id, const Bytes& body)
{
    // Held over both scrambling and writing; otherwise two senders could scramble in one order and
    // write in the other, and the client's key would no longer fit.
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    Bytes frame = scrambleFrame(id, body);
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fd = m_clientFd;
    }
    // Written without m_mutex, so a send that blocks on a full buffer does not stop the server
    // thread from taking in the client's bytes.
    return fd >= 0 && writeAll(fd, frame.data(), frame.size());
}

bool TestGameServer::sendRaw(const Bytes& bytes)
{
    std::lock_guard<std::mutex> sendLock(m_sendMutex);
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fd = m_clientFd;
    }
    return fd >= 0 && writeAll(fd, bytes.data(), bytes.size());
}

// Shuts the connection down but leaves the descriptor open: the server thread sees the end of the
// stream in readClient and closes it through dropClient. While reading is paused, that waits until
// reading resumes.
void TestGameServer::closeClient()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_clientFd >= 0) {
        ::shutdown(m_clientFd, SHUT_RDWR);
    }
}

void TestGameServer::run()
{
    for (;;) {
        int client;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stopping) {
                return;
            }
            client = m_clientFd;
            // With reading paused the thread must not poll the client, because unread bytes would
            // make poll return at once, over and over.
            if (client >= 0 && !m_reading) {
                m_changed.wait(lock, [this] { return m_stopping || m_reading; });
                continue;
            }
        }
        if (client < 0) {
            acceptClient();
        } else {
            readClient();
        }
    }
}

// Called only while there is no client; further connections wait in the listen queue until the
// current one is dropped.
void TestGameServer::acceptClient()
{
    pollfd fds[2] = { { m_listenFd, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
    if (::poll(fds, 2, -1) <= 0) {
        return;
    }
    // The wake byte must be taken out, or every later poll would return immediately. With no
    // connection pending, the return lets run check m_stopping.
    if (fds[1].revents != 0) {
        char drain[64];
        ssize_t ignored = ::read(m_wakePipe[0], drain, sizeof drain);
        (void)ignored;
    }
    if ((fds[0].revents & POLLIN) == 0) {
        return;
    }
    int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // Frames are small: each one goes out when it is written, not when the client's acknowledgement
    // of the one before comes back.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clientFd = fd;
        ++m_accepted;
        // Both directions restart from the initial key, and the half-received bytes of the
        // previous client are dropped with its key state. Frames already in m_frames stay queued.
        m_sendKey = m_initialKey;
        m_recvKey = m_initialKey;
        m_inbox.clear();
        m_raw_bytes.clear();
        m_broken = false;
    }
    m_changed.notify_all();
}

void TestGameServer::readClient()
{
    int fd;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fd = m_clientFd;
    }
    pollfd fds[2] = { { fd, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
    if (::poll(fds, 2, -1) <= 0) {
        return;
    }
    // A wake-up goes before waiting data: returning without a read lets run act on a stop or a
    // pause before more bytes are taken.
    if (fds[1].revents != 0) {
        char drain[64];
        ssize_t ignored = ::read(m_wakePipe[0], drain, sizeof drain);
        (void)ignored;
        return;
    }
    uint8_t chunk[64 * 1024];
    ssize_t r = ::recv(fd, chunk, sizeof chunk, 0);
    if (r < 0 && errno == EINTR) {
        return;
    }
    // Zero means the peer has closed its side; errors other than an interruption are treated the
    // same way.
    if (r <= 0) {
        dropClient();
        return;
    }
    std::vector<Frame> decoded;
    FrameHandler handler;
    {
        // Raw bytes are collected in both modes, while m_inbox grows only outside raw mode. The
        // handler is copied so that it can be called below without the lock, which it needs for
        // sending.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_raw_bytes.insert(m_raw_bytes.end(), chunk, chunk + r);
        if (!m_raw) {
            m_inbox.insert(m_inbox.end(), chunk, chunk + r);
        }
        handler = m_handler;
    }
    // Every frame of the chunk is cut first (a key switch applies to the frames after it), then
    // handled; an answer the handler sends uses the switched send key.
    cutFrames(decoded);
    m_changed.notify_all();
    for (const Frame& frame : decoded) {
        if (handler) {
            handler(*this, frame);
        }
    }
}

// Cuts as many complete frames as m_inbox holds and keeps the rest for the next chunk. For
// example, 50 bytes holding frames of 20 and 24 yield two frames and leave 6 bytes.
void TestGameServer::cutFrames(std::vector<Frame>& decoded)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t at = 0;
    while (!m_broken && m_inbox.size() - at >= 4) {
        uint8_t peek[4];
        std::memcpy(peek, m_inbox.data() + at, 4);
        // The length is itself scrambled, so the first four bytes are decoded on copies of the
        // bytes and the key. m_recvKey must not roll until the whole frame is there, as the frame
        // is then descrambled from its first byte.
        Key probe = m_recvKey;
        descramble(peek, 4, probe);
        uint16_t magic = static_cast<uint16_t>((peek[0] << 8) | peek[1]);
        uint16_t length = static_cast<uint16_t>((peek[2] << 8) | peek[3]);
        // A length below the header size would make the fixed offsets below read past the frame.
        // Once m_broken is set, nothing more is cut until a new client is accepted.
        if (magic != kMagic || length < kHeaderSize) {
            m_broken = true;
            break;
        }
        if (m_inbox.size() - at < length) {
            break;
        }
        Bytes raw(m_inbox.begin() + static_cast<long>(at), m_inbox.begin() + static_cast<long>(at + length));
        at += length;
        descramble(raw.data(), raw.size(), m_recvKey);
        Frame frame;
        frame.length = length;
        frame.checksum = static_cast<uint16_t>((raw[4] << 8) | raw[5]);
        frame.id = static_cast<int16_t>((raw[6] << 8) | raw[7]);
        for (int w = 0; w < 3; ++w) {
            const uint8_t* p = raw.data() + 8 + 4 * w;
            frame.words[w] = static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
        }
        frame.body.assign(raw.begin() + kHeaderSize, raw.end());
        // The same sum as in encodeFrame: it starts at 119, skips magic, length and the checksum
        // itself, and is masked with 0x7F7F. A mismatch is only recorded, and the frame is still
        // delivered.
        uint32_t sum = 119;
        for (size_t i = 6; i < raw.size(); ++i) {
            sum += raw[i];
        }
        frame.checksumMatches = (sum & 0x7F7F) == frame.checksum;

        // Done inside the loop, so the next frame in the same chunk is already decoded with the
        // new key.
        if (m_switchKeys && (frame.id == 1 || frame.id == 4 || frame.id == 257)) {
            size_t offset = 0;
            bool ok = true;
            if (frame.id == 4) {
                // In a frame with id 4, two length-prefixed strings precede the key block. With
                // strings of 2 and 1 bytes, offset becomes 4 and then 7, and the key is body bytes
                // 14 to 21.
                for (int s = 0; s < 2 && ok; ++s) {
                    if (offset + 2 > frame.body.size()) {
                        ok = false;
                        break;
                    }
                    offset += 2 + ((frame.body[offset] << 8) | frame.body[offset + 1]);
                }
            }
            // Also catches a string length that carried offset past the end of the body; the keys
            // then stay as they are.
            if (ok && offset + 15 <= frame.body.size()) {
                for (int i = 0; i < 8; ++i) {
                    m_sendKey[i] = frame.body[offset + 7 + i];
                    m_recvKey[i] = frame.body[offset + 7 + i];
                }
            }
        }
        decoded.push_back(frame);
        m_frames.push_back(std::move(frame));
    }
    // Erased once after the loop rather than per frame; at is the total length of the frames cut.
    m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<long>(at));
}

// Closes under the lock and sets the descriptor to -1 in the same step, so closeClient cannot shut
// down a closed one. The notification releases waitForClientGone.
void TestGameServer::dropClient()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_clientFd >= 0) {
            ::close(m_clientFd);
            m_clientFd = -1;
        }
    }
    m_changed.notify_all();
}

// Builds the plain frame, with numbers high byte first. The length field has 16 bits, so the body
// may have at most 65515 bytes beside the 20 of the header.
TestGameServer::Bytes TestGameServer::encodeFrame(int id, const Bytes& body)
{
    Bytes frame;
    putI16(frame, kMagic);
    // Length and checksum are placeholders here, filled in below once the body is in place.
    putI16(frame, 0);
    putI16(frame, 0);
    putI16(frame, id);
    putI32(frame, 1);
    putI32(frame, 0);
    putI32(frame, 0);
    frame.insert(frame.end(), body.begin(), body.end());
    size_t length = frame.size();
    frame[2] = static_cast<uint8_t>(length >> 8);
    frame[3] = static_cast<uint8_t>(length);
    // With id 1 and an empty body the bytes from 6 on add up to 2, so the checksum is 121.
    uint32_t sum = 119;
    for (size_t i = 6; i < frame.size(); ++i) {
        sum += frame[i];
    }
    sum &= 0x7F7F;
    frame[4] = static_cast<uint8_t>(sum >> 8);
    frame[5] = static_cast<uint8_t>(sum);
    return frame;
}

// Each output byte depends on the one before it and on a key byte that is replaced as it is used,
// so k carries over to the next frame while i starts again at 0. With k = {1, 2, ...}, the bytes
// 5, 7 become 5 ^ 1 = 4, then t = (4 + 2) ^ 1 = 7 and (7 ^ 7) + 4 = 4.
void TestGameServer::scramble(uint8_t* b, size_t n, Key& k)
{
    if (n == 0) {
        return;
    }
    b[0] = static_cast<uint8_t>(b[0] ^ k[0]);
    for (size_t i = 1; i < n; ++i) {
        uint8_t t = static_cast<uint8_t>(static_cast<uint8_t>(b[i - 1] + k[i % 8]) ^ static_cast<uint8_t>(i));
        k[i % 8] = t;
        b[i] = static_cast<uint8_t>((t ^ b[i]) + b[i - 1]);
    }
}

// Undoes scramble and leaves k in the same state, as both derive t from scrambled bytes.
void TestGameServer::descramble(uint8_t* b, size_t n, Key& k)
{
    if (n == 0) {
        return;
    }
    // The scrambled byte is kept before it is overwritten, because the next step needs it and not
    // the plain one.
    uint8_t prev = b[0];
    b[0] = static_cast<uint8_t>(b[0] ^ k[0]);
    for (size_t i = 1; i < n; ++i) {
        uint8_t c = b[i];
        uint8_t t = static_cast<uint8_t>(static_cast<uint8_t>(prev + k[i % 8]) ^ static_cast<uint8_t>(i));
        k[i % 8] = t;
        b[i] = static_cast<uint8_t>(t ^ static_cast<uint8_t>(c - prev));
        prev = c;
    }
}

// Keeps the low 16 bits, high byte first: 29099 is written as 0x71, 0xAB.
void TestGameServer::putI16(Bytes& out, int v)
{
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

void TestGameServer::putI32(Bytes& out, int32_t v)
{
    uint32_t u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>((u >> shift) & 0xFF));
    }
}

// A 16-bit byte count and then the bytes without a terminator: "ab" gives 0, 2, 'a', 'b'.
void TestGameServer::putString(Bytes& out, const std::string& s)
{
    putI16(out, static_cast<int>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}
