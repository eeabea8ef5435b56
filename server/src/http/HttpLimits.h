#pragma once

// HttpLimits: what one connection may cost the front, and how many there may be.

#include <cstddef>

namespace gameserver {

// The front's promises, all enforced while reading: a connection costs no
// thread, only its socket and buffers, so these bound the memory and the
// time a client can hold.
struct HttpLimits {
    // Largest body of any transfer coding; past it the request gets 413 as
    // soon as the limit is crossed, without reading the rest.
    std::size_t maxBodyBytes = 64 * 1024;
    // Request line and headers together; past it, 431.
    std::size_t maxHeaderBytes = 8 * 1024;
    // From a request's first byte to its last (headers and body), and again
    // for writing its reply. A client that trickles is cut at the deadline.
    int requestTimeoutMs = 10000;
    // How long a kept-alive connection may wait for its next request.
    int idleTimeoutMs = 15000;
    // Connections open at once; the next one gets 503 and is closed.
    int maxConnections = 4096;
    // Threads that read and write the sockets.
    int ioThreads = 2;
    // Threads that run the handler, which may block (on the store); 0 runs
    // it on the socket threads, for handlers that never block.
    int workerThreads = 32;
};

}  // namespace gameserver
