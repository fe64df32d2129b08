#pragma once

class iSocketNotify;

// A client stream socket with its own receive and send threads. It knows nothing of frames: it hands
// received bytes to its iSocketNotify and sends whatever bytes it is given, in order.
class iSocket
{
public:
    virtual void Init(iSocketNotify* notify, void* data) = 0;
    // Close, then wait for both threads to end and empty both queues.
    virtual void Stop() = 0;
    // Destroys the socket (stopping it first if it still runs).
    virtual void Release() = 0;
    // True when neither thread runs.
    virtual bool CanRelease() = 0;
    // Ends the connection from this side; no report follows. Never blocks.
    virtual void Close() = 0;
    // Starts connecting in the receive thread; false when the socket or the thread cannot be created.
    virtual bool Connect(const char* host, unsigned short port) = 0;
    // Queues a copy of the bytes for the send thread; false when they cannot be queued.
    virtual bool SendData(const void* bytes, int n) = 0;
    virtual int GetLastError() = 0;
    virtual bool IsConnected() = 0;
    virtual int GetSendLen() = 0;
    virtual int GetRecvLen() = 0;
    virtual void ClearNetCalc() = 0;

protected:
    ~iSocket() = default;
};
