#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/BaseResponse.h"
#include "net/CBuf.h"
#include "net/RequestSink.h"
#include "net/iSocketNotify.h"

class BaseRequest;
class CPosixSocket;
class ConnProcessDelegate;

// The one connection to the game server.
//
// The drawing thread connects, sends (each request is written into a frame, scrambled with the send
// key and queued on the socket) and, once per drawn frame, drains the received frames: each becomes a
// response through the factory registered for its message id and goes to the delegate; a recorded loss
// follows the frames that arrived before it. The socket's receive thread reports the connect outcome,
// cuts the byte stream into frames, descrambles them with the receive key and queues them.
//
// Keys: every connect loads the built-in initial key (a setting, read through the installed source)
// into both keys. The first request of a session (account login 1, guest registration 4, store login
// 257) carries a 15-byte session key block; right after that frame is scrambled, and before its bytes
// reach the socket, both keys become bytes 7..14 of the block. The switch and the frame cutting share one lock, so the server's first
// answer is always cut with the new receive key.
//
// The client's senders reach it as the installed RequestSink, never directly.
class ConnManager : public iSocketNotify, public RequestSink
{
public:
    static constexpr int kPendingResult = -10000;
    static constexpr int kKeyBlockBytes = 15;
    static constexpr int kKeyBlockKeyOffset = 7;

    using InitialKey = std::array<uint8_t, 8>;

    static ConnManager* GetInstance();

    // Where every connect reads the built-in initial key (the client's wiring installs the app
    // settings' key); without a source the key is all zeros.
    static void setInitialKeySource(std::function<InitialKey()> source);
    static const std::function<InitialKey()>& initialKeySource();

    // Tests and tools may run their own managers; the client uses GetInstance().
    ConnManager();
    virtual ~ConnManager();
    ConnManager(const ConnManager&) = delete;
    ConnManager& operator=(const ConnManager&) = delete;

    void OnConnected(bool connected, void* data) override;
    void OnClose(void* data) override;
    int OnRecvData(void* bytes, unsigned int n, void* data) override;
    // The per-frame step: drains the received frames (see processResponse).
    virtual void update(float dt);

    // Stops the previous socket (waiting for its threads), forgets its queued frames and loss, loads
    // the initial key, marks the result pending and starts connecting. True when the socket and its
    // receive thread started; the outcome arrives later (getConnError).
    bool ConnectServer(const std::string& host, int port);
    // Writes, scrambles and queues one request. False (and nothing sent) before any connect, or when
    // the request cannot be written as a frame (it is then dropped; the log names its id only).
    bool send(BaseRequest* request);
    // The client's request sink: the same as send.
    bool sendRequest(BaseRequest& request) override { return send(&request); }
    // Switches both keys to bytes 7..14 of a session key block. The session-opening send already
    // switched to its own block at the right moment; confirming that block here changes nothing (the
    // receive key may already have rolled on with the server's answer).
    void setSocketKey(const uint8_t* block);
    // 0 connected, kPendingResult until the latest connect attempt has an outcome, else its error.
    int getConnError() const { return m_connResult.load(); }
    bool isConnected();
    // Frames cut from the stream and not yet drained (any thread; tests wait on it).
    size_t queuedFrameCount();
    // Ends the connection from this side; no loss report follows.
    void close();
    // Ends the connection and forgets what it delivered: once this returns the socket's threads have
    // ended, the queued frames and a recorded loss are gone, and a drain under way stops after the
    // response it is handing over. For a session end, so that nothing of the old session is delivered.
    void dropConnection();
    void setDataProcess(ConnProcessDelegate* delegate) { m_delegate = delegate; }
    ConnProcessDelegate* getDataProcess() const { return m_delegate; }

    // The factory table. The first registration of an id stays; a frame whose id has no factory is
    // dropped.
    static void RegistClass(int id, ResponseFactory factory);
    static BaseResponse* GetClassByType(int id);
    // Removes an id's factory; for tests and tools that register ids of their own for a while.
    static void UnregistClass(int id);

    // The drain, on the drawing thread: moves every queued frame out together with the recorded loss,
    // hands each frame's response to the delegate in arrival order (a frame that fails to read is
    // discarded), then reports the loss once. Without a delegate nothing is taken.
    void processResponse(float dt);

private:
    void loadKeys(const uint8_t* bytes);
    void stopSocket();

    static ConnManager* sm_pInstance;
    static std::map<int, ResponseFactory> m_clsMap;

    CPosixSocket* m_socket = nullptr;
    std::vector<std::unique_ptr<CBuf>> m_frames;
    std::recursive_mutex m_queueMutex;
    std::atomic<int> m_connResult { kPendingResult };
    ConnProcessDelegate* m_delegate = nullptr;
    ScramblerKey m_sendKey {};
    ScramblerKey m_recvKey {};

    // Guards the receive key (and the send key's switch) against the frame cutter.
    std::mutex m_keyMutex;
    // Set when a loss has been recorded (a report from the socket, or a stream that cannot be cut)
    // and not yet drained; read and cleared together with the frames.
    std::atomic<bool> m_lossRecorded { false };
    // The key bytes the latest session-opening send switched to, until setSocketKey confirms them.
    bool m_keySwitchUnconfirmed = false;
    std::array<uint8_t, 8> m_switchedKey {};
    // Counts connects and dropped connections, so that a drain running across either drops the old
    // connection's rest.
    uint64_t m_connectCount = 0;
};
