#pragma once

// ChildProcess: a server the load tool starts, pins to its cores, watches and stops.

#include <netinet/in.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace gameserver {

// One program run by the load tool (the game server, the hello anchor).
// Stopped with SIGTERM, and waited for, when the object goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `argv` with its standard error (its log) to `logPath`, pinned
    // to `cores` ("0,1", "2-7"; empty: anywhere).
    bool start(const std::vector<std::string>& argv, const std::string& cores,
               const std::string& logPath, std::string& error);
    // Until GET /health answers 200 or `seconds` pass.
    bool waitUntilHealthy(int port, double seconds) const;
    // Resident memory now and its peak since the last resetPeak(), in KiB;
    // -1 when unknown.
    long residentKiB() const;
    long peakKiB() const;
    void resetPeak() const;
    // Processor time used so far (user and system), in seconds.
    double cpuSeconds() const;
    void stop();

    // Pins the calling process to `cores`; false when they cannot be parsed.
    static bool pin(const std::string& cores);

private:
    long statusField(const char* name) const;
    pid_t pid_ = -1;
};

// A loopback port free at this moment.
int freeLoopbackPort();
// 127.0.0.1 and `port`, for the tool's plain sockets.
sockaddr_in loopbackAddress(int port);

}  // namespace gameserver
