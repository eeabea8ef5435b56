/*
 * Posts two prepared bodies, a long chunked one and a small gzip one that inflates hugely, to a
 * loopback port and tallies how the server answers. probeBodies builds both bodies once, and its
 * threads share them read-only while each runs post on its own socket. The reply statuses meet in
 * atomic counters, which are read after the threads are joined. The server's memory is read before
 * the first send and its peak after the last thread ends, so the server must already be running.
 */
#include "load/BodyProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "load/ChildProcess.h"

namespace gameserver {

namespace {

const char* const kHead =
    "POST /APICenter/CardAPIGeneralHandler.ashx HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: text/plain\r\nConnection: close\r\n";

// 48 MB of zeros, gzip-compressed (about 48 KB).
std::string gzipBomb() {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer, matching the
    // Content-Encoding that gzipHead announces.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(1024 * 1024, '\0');
    std::string out;
    char buffer[65536];
    for (int piece = 0; piece < 48; ++piece) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        int flush = piece == 47 ? Z_FINISH : Z_NO_FLUSH;
        // A full buffer may mean that deflate still holds output, so it is called again until it
        // leaves room; stopping earlier would lose bytes.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// Whole 16 KiB chunks are framed (4000 is 16384 in hex), so the total rounds up: 2,000,000 bytes
// become 123 chunks, or 2,015,232 bytes.
std::string chunked(std::size_t total) {
    std::string chunk(16 * 1024, 'A');
    std::string framed;
    for (std::size_t sent = 0; sent < total; sent += chunk.size()) {
        framed += "4000\r\n" + chunk + "\r\n";
    }
    return framed + "0\r\n\r\n";
}

// One request on its own connection; the reply's status, 0 for none.
int post(int port, const std::string& head, const std::string& body) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopbackAddress(port);
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int status = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        std::string text = head + body;
        std::size_t sent = 0;
        // A server that refuses early closes: the rest is not sent.
        while (sent < text.size()) {
            ssize_t n = ::send(fd, text.data() + sent,
                               std::min<std::size_t>(65536, text.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            sent += static_cast<std::size_t>(n);
        }
        char reply[64] = {};
        std::size_t got = 0;
        // The nine characters of "HTTP/1.1 " and three digits make 12 bytes, which may arrive in
        // several pieces.
        while (got < 12) {
            ssize_t n = ::recv(fd, reply + got, sizeof reply - 1 - got, 0);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (got >= 12 && std::string(reply, 9) == "HTTP/1.1 ") {
            status = std::atoi(reply + 9);
        }
    }
    ::close(fd);
    return status;
}

}  // namespace

BodyProbeFigures probeBodies(int port, int count, const ChildProcess& server) {
    const std::string bomb = gzipBomb();
    const std::string big = chunked(2 * 1000 * 1000);
    const std::string chunkedHead = std::string(kHead) + "Transfer-Encoding: chunked\r\n\r\n";
    const std::string gzipHead = std::string(kHead) + "Content-Encoding: gzip\r\nContent-Length: " +
                                 std::to_string(bomb.size()) + "\r\n\r\n";
    // The baseline and the peak reset come before the first thread starts, or the load itself
    // would count as memory held before.
    long before = server.residentKiB();
    server.resetPeak();
    std::atomic<int> tooLarge{0};
    std::atomic<int> compressed{0};
    std::atomic<int> otherwise{0};
    std::vector<std::thread> senders;
    for (int i = 0; i < 2 * count; ++i) {
        senders.emplace_back([&, i] {
            int status = i % 2 == 0 ? post(port, chunkedHead, big) : post(port, gzipHead, bomb);
            (status == 413 ? tooLarge : status == 415 ? compressed : otherwise)++;
        });
    }
    for (std::thread& sender : senders) {
        sender.join();
    }
    BodyProbeFigures figures;
    figures.sent = 2 * count;
    figures.refusedTooLarge = tooLarge;
    figures.refusedCompressed = compressed;
    figures.otherwise = otherwise;
    long peak = server.peakKiB();
    // An unreadable figure leaves peakGrowthKiB at -1, while a peak below the baseline gives 0.
    if (before >= 0 && peak >= 0) {
        figures.peakGrowthKiB = std::max(0L, peak - before);
    }
    return figures;
}

}  // namespace gameserver
