#pragma once
#include <string>

// A TCP socket bound to `address` and `port` (0: a free port) and listening
// with a bounded queue of `backlog` connections not yet taken. The port is
// this process's alone: no SO_REUSEPORT, so a second server on the same port
// fails here instead of sharing the connections. -1 with `error` set (the
// reason, "port 8474 is already in use" among them) when it cannot.
int OpenListenSocket(const std::string& address, int port, int backlog, std::string& error);

// The port a bound socket listens on, or -1.
int ListeningPort(int socket);
