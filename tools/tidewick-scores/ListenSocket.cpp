/*
 * Creates the server's TCP listening socket from a numeric address and port, and reads back the
 * port a socket was given. OpenListenSocket resolves without DNS, opens a non-blocking,
 * close-on-exec socket for the first address found, binds and listens. Every failure closes what
 * was opened and sets a readable reason. BindFailure turns the common bind errors into that
 * reason.
 */
#include "tools/tidewick-scores/ListenSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string BindFailure(int error, const std::string& address, int port) {
    const std::string where = address + " port " + std::to_string(port);
    switch (error) {
    // Phrased with the port only, since in-use is about the port rather than the address.
    case EADDRINUSE: return "port " + std::to_string(port) + " is already in use";
    case EACCES: return "no permission to listen on " + where + " (ports below 1024 need privileges)";
    case EADDRNOTAVAIL: return address + " is not an address of this machine";
    default: return "cannot listen on " + where + ": " + std::strerror(error);
    }
}

}  // namespace

int OpenListenSocket(const std::string& address, int port, int backlog, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // AI_NUMERICHOST makes a host name fail here instead of being looked up. AI_PASSIVE makes an
    // empty address mean the wildcard address.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(address.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = "cannot listen on \"" + address + "\": not a numeric IPv4 or IPv6 address";
        return -1;
    }
    // Non-blocking, so an accept that finds the connection already gone does not stall the
    // server's event loop.
    const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        freeaddrinfo(found);
        return -1;
    }
    // SO_REUSEADDR only lets a restart take the port while old connections
    // linger in TIME_WAIT; on Linux it never lets two listeners share it.
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = bind(fd, found->ai_addr, found->ai_addrlen) == 0;
    // errno is saved before freeaddrinfo, which may change it, so the reason shown is bind's own.
    const int bindError = errno;
    freeaddrinfo(found);
    if (!bound || listen(fd, backlog) != 0) {
        // When bind succeeded, the failure was listen's, and errno is still listen's.
        error = BindFailure(bound ? errno : bindError, address, port);
        close(fd);
        return -1;
    }
    return fd;
}

// Useful after binding port 0, to learn which free port the kernel chose.
int ListeningPort(int socket) {
    sockaddr_storage a{};
    socklen_t size = sizeof a;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&a), &size) != 0) return -1;
    if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
    if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
    return -1;
}
