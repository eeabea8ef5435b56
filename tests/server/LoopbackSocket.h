#pragma once

// LoopbackSocket: a raw TCP connection to the server, for clients that misbehave.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

// One blocking TCP connection to 127.0.0.1, written and read byte for byte,
// so that a test can send half a request, a body in chunks of its choosing
// or nothing at all. Every wait is bounded: it polls the socket for at most
// the time given and reports what the server did by then.
class LoopbackSocket {
public:
    explicit LoopbackSocket(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~LoopbackSocket() { close(); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    bool connected() const { return connected_; }
    void close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    // False once the server has closed or reset the connection.
    bool send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Whatever arrives within `ms`, appended to received(); false when the
    // server closed the connection (or nothing came and it is still open:
    // see closed()).
    bool receive(int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            int left = millisecondsUntil(until);
            if (left <= 0) {
                return false;
            }
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, left) <= 0) {
                return false;
            }
            char buffer[4096];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed_ = true;
                return false;
            }
            received_.append(buffer, static_cast<std::size_t>(n));
            return true;
        }
    }

    // The status code of the reply once its status line is in, within `ms`;
    // 0 when none came.
    int status(int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (received_.find("\r\n") == std::string::npos && !closed_) {
            int left = millisecondsUntil(until);
            if (left <= 0 || (!receive(left) && !closed_)) {
                break;
            }
        }
        if (received_.compare(0, 9, "HTTP/1.1 ") != 0 || received_.size() < 12) {
            return 0;
        }
        return std::atoi(received_.substr(9, 3).c_str());
    }

    // Reads until the server closes the connection; true when it did within `ms`.
    bool closesWithin(int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!closed_) {
            int left = millisecondsUntil(until);
            if (left <= 0) {
                return false;
            }
            receive(left);
        }
        return true;
    }

    bool closed() const { return closed_; }
    const std::string& received() const { return received_; }

private:
    static int millisecondsUntil(std::chrono::steady_clock::time_point until) {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    until - std::chrono::steady_clock::now())
                                    .count());
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string received_;
};
