#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/CDataStream.h"
#include "net/iSocket.h"

struct sockaddr_in;

// A TCP client over IPv4 with two threads of its own. The receive thread resolves the host, connects,
// reports the outcome, starts the send thread and then reads 5120-byte chunks, offering every byte not
// yet taken to the notify. The send thread sleeps until bytes are queued and sends them in order,
// keeping whatever the system did not take for its next call. Frames are small and interactive, so
// the socket sends each write at once instead of holding it for the acknowledgement of the last one.
//
// Closing never hangs: Close marks the socket closing, shuts it down for both directions and wakes
// both threads (a blocked read, a pending connect, a full send buffer); the descriptor is closed only
// after both threads have ended, in Stop. A close by the owner is never reported; a loss is reported
// once through OnClose.
//
// One object serves one connection; a new connection gets a new object.
class CPosixSocket final : public iSocket
{
public:
    static constexpr int kRecvChunk = 5120;

    CPosixSocket();
    ~CPosixSocket();
    CPosixSocket(const CPosixSocket&) = delete;
    CPosixSocket& operator=(const CPosixSocket&) = delete;

    void Init(iSocketNotify* notify, void* data) override;
    void Stop() override;
    void Release() override;
    bool CanRelease() override;
    void Close() override;
    bool Connect(const char* host, unsigned short port) override;
    bool SendData(const void* bytes, int n) override;
    int GetLastError() override { return m_lastError.load(); }
    bool IsConnected() override { return m_bConnected.load(); }
    int GetSendLen() override { return static_cast<int>(m_bytesSent.load()); }
    int GetRecvLen() override { return static_cast<int>(m_bytesRecv.load()); }
    void ClearNetCalc() override;
    // Whether small writes go out at once (Nagle's algorithm off), as set on every new socket.
    bool IsNoDelay() const;

private:
    void receiveLoop();
    void sendLoop();
    bool resolve(sockaddr_in& addr, int& error);
    bool connectTo(const sockaddr_in& addr, int& error);
    void handOn(const uint8_t* bytes, int n);
    int offer(const uint8_t* bytes, int n);
    void reportLoss();
    void shutDownAndWake();
    bool waitUntilReady(short events);

    iSocketNotify* m_pNotify = nullptr;
    std::atomic<bool> m_bConnected { false };
    void* m_pData = nullptr;
    std::atomic<bool> m_bClosing { false };
    std::atomic<int> m_socket { -1 };
    CDataStream m_recvStream;
    CDataStream m_sendStream;
    std::thread m_sendThread;
    std::thread m_recvThread;
    std::string m_host;
    unsigned short m_port = 0;
    std::atomic<bool> m_recvRunning { false };
    std::atomic<bool> m_sendRunning { false };
    std::atomic<int> m_lastError { 0 };
    std::atomic<uint32_t> m_bytesSent { 0 };
    std::atomic<uint32_t> m_bytesRecv { 0 };

    // Signalled once, on close: every wait of both threads watches it.
    std::atomic<int> m_wakeFd { -1 };
    // Makes "close by the owner" and "claim the loss report" one decision, so that exactly one wins.
    std::mutex m_closeMutex;
    std::mutex m_sendWaitMutex;
    std::condition_variable m_sendWake;
};
