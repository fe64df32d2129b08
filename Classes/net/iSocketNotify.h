#pragma once

// What a socket reports to its owner. Every report runs on the socket's receive thread; the receiver
// hands them over to the thread that acts on them.
class iSocketNotify
{
public:
    // The outcome of the connect attempt and the data pointer given to Init.
    virtual void OnConnected(bool connected, void* data) = 0;
    // The connection was lost (never reported after a close by the owner).
    virtual void OnClose(void* data) = 0;
    // Received bytes not yet taken, oldest first. Returns how many it took from their start (0 when it
    // needs more); a negative answer makes the socket close without a loss report.
    virtual int OnRecvData(void* bytes, unsigned int n, void* data) = 0;

protected:
    ~iSocketNotify() = default;
};
