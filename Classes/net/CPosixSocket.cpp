/*
 * Runs one TCP connection on two threads. Connect only prepares the descriptors and starts
 * receiveLoop, which resolves, connects, reports through OnConnected, starts sendLoop and then
 * passes received bytes through handOn and offer to the notify. SendData queues bytes from the
 * caller's thread and wakes sendLoop, which removes them only as the system accepts them. The
 * threads share m_bClosing and the wake-up descriptor: Close and reportLoss set the flag first and
 * then call shutDownAndWake, so whatever wakes finds the flag set. The order of calls is Init,
 * Connect, then Stop or Release, which join the threads before the descriptors are closed.
 */
#include "net/CPosixSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/Log.h"
#include "net/iSocketNotify.h"

namespace {

// The most the send thread hands to the system in one call.
constexpr int kMaxSendBytes = 64 * 1024;

} // namespace

CPosixSocket::CPosixSocket() = default;

CPosixSocket::~CPosixSocket()
{
    // Must not run on the receive thread: Stop returns there without joining, and destroying a
    // joinable std::thread ends the program.
    Stop();
}

void CPosixSocket::Init(iSocketNotify* notify, void* data)
{
    // Comes before Connect: the receive thread reads both pointers without a lock, relying on
    // their being set before it starts.
    m_pNotify = notify;
    m_pData = data;
    m_bClosing = false;
}

bool CPosixSocket::Connect(const char* host, unsigned short port)
{
    // The descriptor stays held after Close, so a new Connect is refused until Stop has run.
    if (host == nullptr || m_socket.load() >= 0 || m_recvThread.joinable()) {
        return false;
    }
    m_host = host;
    m_port = port;
    // Non-blocking, so that all waiting happens in poll, where m_wakeFd can end it; a blocking
    // recv would not notice that descriptor.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ENGINE_WARN("socket: cannot create (errno %d)", errno);
        return false;
    }
    // A bid sent right after another frame must not wait for the server's delayed acknowledgement.
    const int one = 1;
    if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) < 0) {
        ENGINE_WARN("socket: cannot switch off send coalescing (errno %d)", errno);
    }
    // The counter starts at 0 and so is not readable; the write in shutDownAndWake makes it
    // readable, and nothing reads it back, so it stays a signal for both threads.
    int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ENGINE_WARN("socket: cannot create its wake-up (errno %d)", errno);
        ::close(fd);
        return false;
    }
    // Set before the thread starts, because receiveLoop uses both descriptors at once and
    // CanRelease must not answer true before the thread gets going.
    m_socket = fd;
    m_wakeFd = wake;
    m_recvRunning = true;
    try {
        m_recvThread = std::thread(&CPosixSocket::receiveLoop, this);
    } catch (const std::system_error&) {
        ENGINE_WARN("socket: cannot start the receive thread");
        m_recvRunning = false;
        m_socket = -1;
        m_wakeFd = -1;
        ::close(fd);
        ::close(wake);
        return false;
    }
    // True means only that the attempt has begun; the outcome arrives through OnConnected on the
    // receive thread.
    return true;
}

bool CPosixSocket::SendData(const void* bytes, int n)
{
    // The bytes are copied, so the caller may reuse its buffer. The connection state is not
    // checked: bytes queued while connecting go out once sendLoop starts.
    if (!m_sendStream.AddData(bytes, n, true)) {
        return false;
    }
    {
        // Taking the lock orders this wake-up after the send thread's check of the queue.
        std::lock_guard<std::mutex> lock(m_sendWaitMutex);
    }
    m_sendWake.notify_one();
    return true;
}

void CPosixSocket::Close()
{
    {
        std::lock_guard<std::mutex> lock(m_closeMutex);
        m_bClosing = true;
    }
    m_bConnected = false;
    shutDownAndWake();
}

void CPosixSocket::shutDownAndWake()
{
    // Shut down but not closed here: the other threads may still be using the number, which the
    // system could hand to another file once closed.
    int fd = m_socket.load();
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
    }
    int wake = m_wakeFd.load();
    if (wake >= 0) {
        uint64_t one = 1;
        ssize_t ignored = ::write(wake, &one, sizeof one);
        (void)ignored;
    }
    {
        // Without this lock the notify could fall between sendLoop's check of m_bClosing and its
        // sleep, and the thread would sleep on.
        std::lock_guard<std::mutex> lock(m_sendWaitMutex);
    }
    m_sendWake.notify_all();
}

void CPosixSocket::Stop()
{
    Close();
    if (m_recvThread.joinable()) {
        // A thread cannot join itself. Descriptors and queues are left alone too, since the thread
        // still uses them on its way out.
        if (m_recvThread.get_id() == std::this_thread::get_id()) {
            // Asked from inside a report: the thread ends on its own once the report returns.
            return;
        }
        m_recvThread.join();
    }
    // The receive thread has ended, so the send thread's handle no longer changes.
    if (m_sendThread.joinable()) {
        m_sendThread.join();
    }
    // Swapping in -1 lets Stop run twice, as it does when Release is followed by the destructor,
    // without closing a number twice.
    int fd = m_socket.exchange(-1);
    if (fd >= 0) {
        ::close(fd);
    }
    int wake = m_wakeFd.exchange(-1);
    if (wake >= 0) {
        ::close(wake);
    }
    m_recvStream.Clear();
    m_sendStream.Clear();
}

void CPosixSocket::Release()
{
    Stop();
    // The object must come from new, and the caller's pointer is dead afterwards.
    delete this;
}

bool CPosixSocket::CanRelease()
{
    // receiveLoop raises m_sendRunning before it lowers m_recvRunning, so there is no gap in which
    // both read false while a thread still works.
    return !m_recvRunning.load() && !m_sendRunning.load();
}

void CPosixSocket::ClearNetCalc()
{
    m_bytesSent = 0;
    m_bytesRecv = 0;
}

// Waits until the socket is ready for `events` or the socket is closing. True when the caller should
// go on with its call (which then reports any error of the socket itself).
bool CPosixSocket::waitUntilReady(short events)
{
    pollfd fds[2] = { { m_socket.load(), events, 0 }, { m_wakeFd.load(), POLLIN, 0 } };
    for (;;) {
        if (m_bClosing.load()) {
            return false;
        }
        int r = ::poll(fds, 2, -1);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        // The wake-up is checked before the socket's own state, so closing wins even when data is
        // ready too.
        if (fds[1].revents != 0 || m_bClosing.load()) {
            return false;
        }
        return true;
    }
}

bool CPosixSocket::resolve(sockaddr_in& addr, int& error)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_port);
    // A dotted address needs no lookup. Other names go to getaddrinfo, which blocks and would hold
    // up the caller if done in Connect.
    if (::inet_pton(AF_INET, m_host.c_str(), &addr.sin_addr) == 1) {
        return true;
    }
    addrinfo hints {};
    // Asking for IPv4 only is what makes the cast of the result to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(m_host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || found == nullptr) {
        // The resolver's own code (non-zero), or the system's error number when it names one.
        error = (rc == EAI_SYSTEM && errno != 0) ? errno : (rc != 0 ? rc : EAI_NONAME);
        if (found != nullptr) {
            ::freeaddrinfo(found);
        }
        return false;
    }
    addr.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

bool CPosixSocket::IsNoDelay() const
{
    const int fd = m_socket.load();
    int on = 0;
    socklen_t len = sizeof on;
    return fd >= 0 && ::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, &len) == 0 && on != 0;
}

bool CPosixSocket::connectTo(const sockaddr_in& addr, int& error)
{
    int fd = m_socket.load();
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        return true;
    }
    // An interrupted connect carries on in the background just like EINPROGRESS, so both are
    // waited for instead of calling connect again.
    if (errno != EINPROGRESS && errno != EINTR) {
        error = errno;
        return false;
    }
    if (!waitUntilReady(POLLOUT)) {
        // Zero stands for "closed while waiting"; receiveLoop then leaves without a report.
        error = 0;
        return false;
    }
    // A writable socket only says that the attempt has ended; SO_ERROR tells how, with 0 for
    // success.
    int soError = 0;
    socklen_t len = sizeof soError;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) < 0) {
        error = errno;
        return false;
    }
    error = soError;
    return soError == 0;
}

void CPosixSocket::receiveLoop()
{
    sockaddr_in addr;
    int error = 0;
    bool ok = resolve(addr, error);
    if (ok) {
        ok = connectTo(addr, error);
    } else {
        ENGINE_WARN("socket: the server's name cannot be resolved (%d)", error);
    }
    if (ok) {
        m_lastError = 0;
        m_bConnected = true;
    } else {
        // A failure is stored as non-zero, because ConnManager takes 0 as success. It is stored
        // before OnConnected, which reads it through GetLastError.
        m_lastError = error != 0 ? error : 1;
        m_bConnected = false;
    }
    // Close may have come during the connect; the flag it cleared could have been set again just
    // above, so it is withdrawn here.
    if (m_bClosing.load()) {
        m_bConnected = false;
        m_recvRunning = false;
        return;
    }
    if (m_pNotify != nullptr) {
        m_pNotify->OnConnected(ok, m_pData);
    }
    if (!ok) {
        m_recvRunning = false;
        return;
    }

    m_sendRunning = true;
    try {
        m_sendThread = std::thread(&CPosixSocket::sendLoop, this);
    } catch (const std::system_error&) {
        ENGINE_WARN("socket: cannot start the send thread");
        m_sendRunning = false;
        // OnConnected has already announced success, so the failure has to reach the notify as a
        // loss.
        reportLoss();
        m_recvRunning = false;
        return;
    }

    uint8_t chunk[kRecvChunk];
    while (!m_bClosing.load()) {
        if (!waitUntilReady(POLLIN)) {
            break;
        }
        ssize_t r = ::recv(m_socket.load(), chunk, sizeof chunk, 0);
        if (r > 0) {
            m_bytesRecv += static_cast<uint32_t>(r);
            handOn(chunk, static_cast<int>(r));
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            continue;
        }
        // Reached when the peer has ended the stream (0) or on a real error; after a Close by the
        // owner reportLoss stays silent.
        reportLoss();
        break;
    }
    m_recvRunning = false;
}

// Offers bytes to the notify from the start, then from each new offset while it takes more. Returns the
// bytes taken, or -1 after a negative answer (the socket is then closed).
int CPosixSocket::offer(const uint8_t* bytes, int n)
{
    int taken = 0;
    while (taken < n && !m_bClosing.load()) {
        int r = m_pNotify->OnRecvData(const_cast<uint8_t*>(bytes + taken), static_cast<unsigned int>(n - taken), m_pData);
        if (r < 0) {
            Close();
            return -1;
        }
        if (r == 0) {
            break;
        }
        // Limits an answer larger than the offer. With 300 bytes and answers of 200 and then 0,
        // the result is 200 and handOn keeps the last 100.
        taken += std::min(r, n - taken);
    }
    return taken;
}

void CPosixSocket::handOn(const uint8_t* bytes, int n)
{
    if (m_bClosing.load() || m_pNotify == nullptr) {
        return;
    }
    // Nothing left over: offer the chunk itself and keep only what was not taken.
    if (m_recvStream.GetDataLen() == 0) {
        int taken = offer(bytes, n);
        if (taken >= 0 && taken < n && !m_recvStream.AddData(bytes + taken, n - taken, true)) {
            ENGINE_WARN("socket: out of memory for received bytes");
            reportLoss();
        }
        return;
    }
    if (!m_recvStream.AddData(bytes, n, true)) {
        ENGINE_WARN("socket: out of memory for received bytes");
        reportLoss();
        return;
    }
    // The frame cutter must see whole frames across chunk boundaries: offer one contiguous copy.
    int total = m_recvStream.GetDataLen();
    uint8_t* copy = new (std::nothrow) uint8_t[static_cast<size_t>(total)];
    if (copy == nullptr || !m_recvStream.GetData(total, copy)) {
        delete[] copy;
        ENGINE_WARN("socket: out of memory for received bytes");
        reportLoss();
        return;
    }
    int taken = offer(copy, total);
    delete[] copy;
    // Removed only after the offer, so 0 or -1 leaves the queue as it was. With 3 bytes left over
    // and 5120 new ones, 5123 are offered; if 5000 are taken, 123 stay.
    if (taken > 0) {
        m_recvStream.SkipData(taken);
    }
}

void CPosixSocket::reportLoss()
{
    m_bConnected = false;
    {
        std::lock_guard<std::mutex> lock(m_closeMutex);
        if (m_bClosing.load()) {
            return;
        }
        m_bClosing = true;
    }
    shutDownAndWake();
    // Called after m_closeMutex is released, because the notify may call Close, which takes the
    // same non-recursive mutex.
    if (m_pNotify != nullptr) {
        m_pNotify->OnClose(m_pData);
    }
}

void CPosixSocket::sendLoop()
{
    std::vector<uint8_t> pending(kMaxSendBytes);
    while (!m_bClosing.load()) {
        {
            std::unique_lock<std::mutex> lock(m_sendWaitMutex);
            m_sendWake.wait(lock, [this] { return m_bClosing.load() || m_sendStream.GetDataLen() > 0; });
        }
        if (m_bClosing.load()) {
            break;
        }
        int n = std::min(m_sendStream.GetDataLen(), kMaxSendBytes);
        // Only a copy: the bytes stay queued until send accepts them. With 100000 queued, 65536
        // are handed over; if 40000 are accepted, the next round starts at the remaining 60000.
        if (!m_sendStream.GetData(n, pending.data())) {
            continue;
        }
        // MSG_NOSIGNAL turns a write to a broken connection into an error code instead of a
        // SIGPIPE that could end the process.
        ssize_t r = ::send(m_socket.load(), pending.data(), static_cast<size_t>(n), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            m_sendStream.SkipData(static_cast<int>(r));
            m_bytesSent += static_cast<uint32_t>(r);
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The system's send buffer is full: sleep until there is room or the socket closes,
            // instead of spinning.
            if (!waitUntilReady(POLLOUT)) {
                break;
            }
            continue;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        // Nothing taken or a failure: the receive thread notices the loss; the rest stays unsent.
        break;
    }
    m_sendRunning = false;
}
