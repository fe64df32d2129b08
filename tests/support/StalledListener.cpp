/*
 * Opens a loopback listening socket and connects to it once without ever accepting, so that this
 * one connection takes up the queue.
 */
#include "StalledListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

StalledListener::~StalledListener()
{
    if (m_fillerFd >= 0) {
        ::close(m_fillerFd);
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
    }
}

bool StalledListener::start()
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        return false;
    }
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // A backlog of 0 holds one finished handshake; the filler takes it.
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listenFd, 0) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        return false;
    }
    // Port 0 was bound, so the system chose the port and getsockname wrote it into addr, which the
    // filler's connect below uses too.
    m_port = ntohs(addr.sin_port);
    m_fillerFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fillerFd < 0 || ::connect(m_fillerFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        return false;
    }
    return true;
}
