/*
 * Keeps the session with the server: it writes and encrypts requests, cuts the received stream
 * into frames and turns them into responses for the delegate. OnConnected, OnClose and OnRecvData
 * run on the socket's receive thread and only record results, decrypted frames or a loss;
 * processResponse, called through update, drains them and calls the delegate. m_keyMutex guards
 * the keys and m_queueMutex the frames. OnRecvData takes the key lock first and the queue lock
 * inside it, so code needing both must keep that order.
 */
#include "net/ConnManager.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "net/BaseRequest.h"
#include "net/CPosixSocket.h"
#include "net/ConnProcessDelegate.h"
#include "net/PackageHead.h"
#include "net/ResponseGroups.h"

namespace {

// The messages that open a session; each carries the session key block.
constexpr int kAccountLogin = 1;
constexpr int kGuestRegistration = 4;
constexpr int kStoreLogin = 257;

// Finds the session key block in an unscrambled session-opening frame: the first 15 body bytes of the
// logins, after the two strings of the guest registration. Null for any other frame.
const uint8_t* findKeyBlock(CBuf& frame, int id)
{
    if (id != kAccountLogin && id != kGuestRegistration && id != kStoreLogin) {
        return nullptr;
    }
    if (!frame.SeekRead(PackageHead::kSize)) {
        return nullptr;
    }
    if (id == kGuestRegistration) {
        // The strings vary in length, so the block's position is known only after reading past
        // them.
        std::string skipped;
        if (!frame.ReadString(skipped) || !frame.ReadString(skipped)) {
            return nullptr;
        }
    }
    return frame.ReadBuf(ConnManager::kKeyBlockBytes);
}

} // namespace

ConnManager* ConnManager::sm_pInstance = nullptr;
std::map<int, ResponseFactory> ConnManager::m_clsMap;

namespace {
std::function<ConnManager::InitialKey()> s_initialKey;
}

void ConnManager::setInitialKeySource(std::function<InitialKey()> source)
{
    // Used by the next ConnectServer; a running connection keeps its keys.
    s_initialKey = std::move(source);
}

const std::function<ConnManager::InitialKey()>& ConnManager::initialKeySource()
{
    return s_initialKey;
}

ConnManager* ConnManager::GetInstance()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new ConnManager();
    }
    return sm_pInstance;
}

ConnManager::ConnManager()
{
    // Runs inside the first GetInstance, while sm_pInstance is still null. Registration works on
    // the static map and must not call GetInstance itself, which would construct again without
    // end.
    RegisterResponseGroups();
}

ConnManager::~ConnManager()
{
    stopSocket();
}

void ConnManager::RegistClass(int id, ResponseFactory factory)
{
    if (factory != nullptr) {
        // emplace leaves an existing entry alone; to replace a factory, call UnregistClass first.
        m_clsMap.emplace(id, factory);
    }
}

void ConnManager::UnregistClass(int id)
{
    m_clsMap.erase(id);
}

BaseResponse* ConnManager::GetClassByType(int id)
{
    auto it = m_clsMap.find(id);
    // Each call builds a new object that the caller must hand on or release.
    return it == m_clsMap.end() ? nullptr : it->second();
}

void ConnManager::stopSocket()
{
    if (m_socket != nullptr) {
        // Release joins the threads and deletes the socket, so the pointer is kept until it
        // returns: OnConnected may still read it meanwhile.
        m_socket->Release();
        m_socket = nullptr;
    }
}

void ConnManager::loadKeys(const uint8_t* bytes)
{
    // Callers hold m_keyMutex. Both directions start from the same bytes.
    for (size_t i = 0; i < m_sendKey.size(); ++i) {
        m_sendKey[i] = bytes[i];
        m_recvKey[i] = bytes[i];
    }
}

bool ConnManager::ConnectServer(const std::string& host, int port)
{
    // The old socket's threads have ended once this returns, so nothing of it reaches the new session.
    stopSocket();
    {
        std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
        m_frames.clear();
        m_lossRecorded = false;
        // Tells a processResponse still on the call stack that the frames it holds belong to an
        // earlier connection.
        ++m_connectCount;
    }
    {
        std::lock_guard<std::mutex> lock(m_keyMutex);
        // The source runs with m_keyMutex held, so it must not call send or setSocketKey, which
        // would wait for the same mutex.
        const InitialKey initial = s_initialKey ? s_initialKey() : InitialKey {};
        loadKeys(initial.data());
        m_keySwitchUnconfirmed = false;
    }
    // Reset before Connect: OnConnected may arrive before Connect returns, and a later reset would
    // wipe its result.
    m_connResult = kPendingResult;
    // Checked before the cast to unsigned short, which would turn 65537 into port 1.
    if (port <= 0 || port > 0xFFFF) {
        ENGINE_WARN("connection: port %d is not a TCP port", port);
        return false;
    }
    m_socket = new CPosixSocket();
    m_socket->Init(this, nullptr);
    if (!m_socket->Connect(host.c_str(), static_cast<unsigned short>(port))) {
        stopSocket();
        return false;
    }
    return true;
}

bool ConnManager::send(BaseRequest* request)
{
    if (request == nullptr || m_socket == nullptr) {
        return false;
    }
    const int id = request->GetPackageTypeID();
    CBuf frame;
    if (!request->WriteBuffer(&frame) || frame.GetDataLen() < PackageHead::kSize) {
        ENGINE_WARN("connection: request %d cannot be written as a frame; dropped", id);
        return false;
    }
    // Looked up and copied before Encrypt, while the key block is still readable.
    const uint8_t* block = findKeyBlock(frame, id);
    std::array<uint8_t, 8> next {};
    if (block != nullptr) {
        std::memcpy(next.data(), block + kKeyBlockKeyOffset, next.size());
    }
    {
        std::lock_guard<std::mutex> lock(m_keyMutex);
        // The session-opening frame itself goes out under the old key; only afterwards do both
        // directions switch to the key it carries.
        frame.Encrypt(m_sendKey);
        if (block != nullptr) {
            loadKeys(next.data());
            m_switchedKey = next;
            m_keySwitchUnconfirmed = true;
        }
    }
    if (!m_socket->SendData(frame.GetBuffer(), frame.GetDataLen())) {
        ENGINE_WARN("connection: request %d could not be queued", id);
        return false;
    }
    return true;
}

void ConnManager::setSocketKey(const uint8_t* block)
{
    if (block == nullptr) {
        return;
    }
    const uint8_t* keyBytes = block + kKeyBlockKeyOffset;
    std::lock_guard<std::mutex> lock(m_keyMutex);
    // send has already switched to these bytes, so the keys in use are left alone and only the
    // mark is cleared. Any other key is loaded below.
    if (m_keySwitchUnconfirmed && std::equal(m_switchedKey.begin(), m_switchedKey.end(), keyBytes)) {
        m_keySwitchUnconfirmed = false;
        return;
    }
    m_keySwitchUnconfirmed = false;
    loadKeys(keyBytes);
}

bool ConnManager::isConnected()
{
    return m_socket != nullptr && m_socket->IsConnected();
}

void ConnManager::close()
{
    // Also ends a connect still pending, so that no late connection outlives the session.
    if (m_socket != nullptr) {
        // The socket object and the frames already queued stay, so processResponse can still
        // deliver them; dropConnection discards them.
        m_socket->Close();
    }
}

void ConnManager::dropConnection()
{
    stopSocket();
    std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
    m_frames.clear();
    m_lossRecorded = false;
    ++m_connectCount;
}

void ConnManager::OnConnected(bool connected, void* /*data*/)
{
    m_connResult = connected ? 0 : (m_socket != nullptr ? m_socket->GetLastError() : 1);
}

void ConnManager::OnClose(void* /*data*/)
{
    std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
    // Only noted here, so that the delegate hears of it from processResponse and not on the
    // receive thread.
    m_lossRecorded = true;
}

int ConnManager::OnRecvData(void* bytes, unsigned int n, void* /*data*/)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    const size_t available = n;
    size_t taken = 0;
    bool broken = false;
    std::vector<std::unique_ptr<CBuf>> cut;

    // Held for the whole cut, so the key cannot change between reading a frame's head and
    // decrypting that frame.
    std::lock_guard<std::mutex> keyLock(m_keyMutex);
    // Four bytes hold the 16-bit magic and the 16-bit length, enough to judge the frame.
    while (available - taken >= 4) {
        uint16_t magic = 0, length = 0;
        CBuf::PeekHead(in + taken, m_recvKey, magic, length);
        // A length below the head size cannot be a frame, and a length of 0 would keep this loop
        // from advancing.
        if (magic != PackageHead::kMagic || length < PackageHead::kSize) {
            broken = true;
            break;
        }
        // The frame is not complete; the socket keeps the rest and offers it again with more
        // bytes. From 150 bytes holding frames of 60 and 70, 130 are taken and 20 wait.
        if (taken + length > available) {
            break;
        }
        auto frame = std::make_unique<CBuf>();
        if (!frame->WriteBuf(in + taken, length)) {
            // Out of memory: the stream cannot go on without this frame.
            broken = true;
            break;
        }
        frame->Dncrypt(m_recvKey);
        cut.push_back(std::move(frame));
        taken += length;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
        for (auto& frame : cut) {
            m_frames.push_back(std::move(frame));
        }
        if (broken) {
            // A stream that cannot be cut any further is a lost connection: the socket closes on the
            // negative answer, and the loss is reported after the frames cut before it.
            m_lossRecorded = true;
        }
    }
    if (broken) {
        ENGINE_WARN("connection: the stream from the server is broken; closing");
        return -1;
    }
    return static_cast<int>(taken);
}

size_t ConnManager::queuedFrameCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
    return m_frames.size();
}

void ConnManager::update(float dt)
{
    processResponse(dt);
}

void ConnManager::processResponse(float /*dt*/)
{
    // Without a delegate, frames and a recorded loss stay queued until one is set.
    if (m_delegate == nullptr) {
        return;
    }
    std::vector<std::unique_ptr<CBuf>> frames;
    bool lost = false;
    uint64_t connect = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_queueMutex);
        // Takes the whole queue in one step, so the lock is free while messages are decoded and
        // the delegate runs.
        frames.swap(m_frames);
        lost = m_lossRecorded.exchange(false);
        connect = m_connectCount;
    }
    for (auto& frame : frames) {
        const uint8_t* head = frame->GetBuffer();
        // High byte first, then read as signed 16-bit: 0x00 0xE9 gives 233, 0xFF 0xFF gives -1.
        const int id = static_cast<int16_t>((head[PackageHead::kIdOffset] << 8) | head[PackageHead::kIdOffset + 1]);
        BaseResponse* response = GetClassByType(id);
        if (response == nullptr) {
            // An unknown id costs only this message; the frames after it are still handled.
            continue;
        }
        // The frame's own error flag is checked as well, in case a ReadBuffer answers true after a
        // failed read.
        if (!response->ReadBuffer(frame.get(), id) || frame->HasReadError()) {
            ENGINE_WARN("connection: message %d does not match its layout; dropped", id);
            response->release();
            continue;
        }
        m_delegate->responseProcess(response, id);
        // The delegate may have called ConnectServer or dropConnection, or removed itself, during
        // the call above. Returning also leaves out the loss noted for the old connection.
        if (m_delegate == nullptr || connect != m_connectCount) {
            // A new connection (or no receiver) since this drain began: the rest belongs to the old one.
            return;
        }
    }
    // Reported last, so the delegate first sees the messages that arrived before the loss.
    if (lost) {
        m_delegate->onConnClose();
    }
}
