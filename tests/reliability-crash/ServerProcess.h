#pragma once

// ServerProcess: one orvane-server child process on a loopback port.
// Invariant: while running() the child has printed its listening line and
// port() is the port it bound; stop() and kill() always reap the child.

#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ServerProcess {
public:
    struct Options {
        std::string database;
        // Largest file the child may write (RLIMIT_FSIZE), 0 for no limit:
        // a full disk as the server sees it.
        long long fileSizeLimit = 0;
    };

    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the child and waits for its listening line. False when it
    // exited or stayed silent instead; output() then says why.
    bool start(const Options& options);
    // SIGKILL: no chance to finish anything.
    void kill();
    // SIGTERM: the server finishes the requests in progress.
    void stop();

    bool running() const { return pid_ > 0; }
    int port() const { return port_; }
    // The child's exit status as waitpid gives it, after kill() or stop().
    int status() const { return status_; }
    // Everything the child wrote to its standard error.
    std::string output();

private:
    void readOutput(int fd);
    void reap(int signal);

    pid_t pid_ = -1;
    int port_ = 0;
    int status_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string output_;
    bool closed_ = false;
};
