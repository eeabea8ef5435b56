/*
 * Runs the server as a child process and learns its port from what it prints. start() forks and
 * execs, then waits while a reader thread collects the child's standard error through a pipe and
 * looks for the listening line. The mutex guards the collected output and the end-of-output flag,
 * and the condition variable wakes start() on either event. reap() signals the child, waits for it
 * and joins the reader, which has to happen before the same object can start again.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

const char* const kListening = "listening on 127.0.0.1:";

// The parent's environment without the server's own settings, so that an
// operator's shell cannot change what the test starts; request lines off.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> list;
    for (char** entry = environ; *entry; ++entry) {
        // The second length takes in the "=", so just that exact name matches, while the first
        // drops every name with the prefix.
        if (std::strncmp(*entry, "ORVANE_", 7) != 0 &&
            std::strncmp(*entry, "ORV_REQUEST_KEY=", 16) != 0) {
            list.emplace_back(*entry);
        }
    }
    list.emplace_back("ORVANE_LOG_REQUESTS=0");
    return list;
}

// The pointers borrow from `texts`, which must stay alive and unchanged until exec; the closing
// null is the end mark execve needs.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

}  // namespace

ServerProcess::~ServerProcess() {
    if (running()) {
        kill();
    }
}

bool ServerProcess::start(const Options& options) {
    // Port 0 lets the system pick a free port, which readOutput() reads back from the listening
    // line.
    std::vector<std::string> arguments = {ORVANE_SERVER_BINARY,
                                          "--address",
                                          "127.0.0.1",
                                          "--port",
                                          "0",
                                          "--database",
                                          options.database,
                                          "--content",
                                          ORVANE_SERVER_CONTENT_DIR,
                                          "--threads",
                                          "16"};
    std::vector<std::string> environment = childEnvironment();
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return false;
    }
    {
        // Clears what an earlier run left, or the wait below would return at once with the old
        // port.
        std::lock_guard<std::mutex> lock(mutex_);
        output_.clear();
        closed_ = false;
        port_ = 0;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        dup2(pipeEnds[1], STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        // Both the limit and an ignored signal carry over through exec, so they hold for the
        // server.
        if (options.fileSizeLimit > 0) {
            rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            // A write past the limit then fails with EFBIG instead of
            // killing the server.
            signal(SIGXFSZ, SIG_IGN);
        }
        execve(argv[0], argv.data(), envp.data());
        // Skips the exit handlers and buffers copied from the parent. The pipe closes, so start()
        // fails without waiting out its 20 seconds.
        _exit(127);
    }
    // While the parent held this end open, the reader would get no end of file and reap() would
    // hang in join().
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return false;
    }
    pid_ = pid;
    reader_ = std::thread([this, fd = pipeEnds[0]] { readOutput(fd); });
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(20), [this] { return port_ > 0 || closed_; });
    if (port_ > 0) {
        return true;
    }
    // The reader takes this mutex before it ends, so joining it through kill() with the lock held
    // would deadlock.
    lock.unlock();
    kill();
    return false;
}

void ServerProcess::readOutput(int fd) {
    char buffer[4096];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(got));
        // Searches the whole text so far, as the phrase may be split over two reads.
        std::size_t found = output_.find(kListening);
        if (port_ == 0 && found != std::string::npos) {
            port_ = std::atoi(output_.c_str() + found + std::strlen(kListening));
            changed_.notify_all();
        }
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void ServerProcess::reap(int signal) {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, signal);
    // Waiting comes before the join: the child's exit closes its end of the pipe, which lets the
    // reader finish.
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    if (reader_.joinable()) {
        reader_.join();
    }
}

void ServerProcess::kill() {
    reap(SIGKILL);
}

void ServerProcess::stop() {
    reap(SIGTERM);
}

std::string ServerProcess::output() {
    std::lock_guard<std::mutex> lock(mutex_);
    return output_;
}
