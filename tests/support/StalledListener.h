#pragma once

#include <cstdint>

// A loopback port whose accept queue is full and never drained: a connect to it stays pending (the
// system drops its handshake), the way a connect to an unreachable host does.
class StalledListener
{
public:
    StalledListener() = default;
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    bool start();
    uint16_t port() const { return m_port; }

private:
    int m_listenFd = -1;
    int m_fillerFd = -1;
    uint16_t m_port = 0;
};
