#pragma once

// LoadDriver: closed-loop HTTP load on many kept-alive connections from a few threads.

#include <string>
#include <vector>

namespace gameserver {

// What one connection sends, one request after the other: each request is
// sent when the reply to the last one is in (a closed loop).
class LoadScript {
public:
    virtual ~LoadScript() = default;
    // The next request's body (POSTed to the game's endpoint).
    virtual std::string next() = 0;
    // The reply to it; false when it counts as a failure.
    virtual bool reply(int status, const std::string& body) = 0;
    // True when the script has nothing more to send before the phase ends.
    virtual bool finished() const { return false; }
};

// What one phase measured. A request counts when its reply came within the
// phase; latencies are from sending to the whole reply.
struct LoadFigures {
    double seconds = 0;
    long requests = 0;
    // Requests refused, failed or cut before the phase ended.
    long failures = 0;
    int connections = 0;
    // Connections that never had a single answer in the phase.
    int unanswered = 0;
    double rps = 0;
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    // Slow clients: how often the server cut one (each then connects again).
    long slowCuts = 0;
};

// Drives one address with a connection per script, on a few threads. A
// connection the server closes is opened again at once; requests still
// unanswered when the phase ends get a short grace and are then dropped.
class LoadDriver {
public:
    LoadDriver(std::string host, int port, int threads);

    // Runs every script until `seconds` have passed or all are finished.
    // Beside them, `slowClients` connections each send one byte of a
    // request every `slowInterval` seconds for the whole phase.
    LoadFigures run(const std::vector<LoadScript*>& scripts, double seconds, int slowClients = 0,
                    double slowInterval = 2.0) const;

private:
    std::string host_;
    int port_;
    int threads_;
};

}  // namespace gameserver
