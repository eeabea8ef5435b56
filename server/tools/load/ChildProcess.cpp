/*
 * Runs a program as a forked child and follows it by its process id through /proc. start sets
 * pid_, which the health wait, the memory and processor readings and stop then work on, so start
 * comes first. waitUntilHealthy polls the child's HTTP port and gives up early if the child exits.
 * Two free functions supply loopback addresses and an unused port for the tool's sockets.
 */
#include "load/ChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace gameserver {

namespace {

// Fills the set from a list such as "0,2-4", which gives cores 0, 2, 3 and 4. It fails on a part
// without a number and when no core was set, as for an empty text or the reversed range "4-2".
bool parseCores(const std::string& text, cpu_set_t& set) {
    CPU_ZERO(&set);
    std::stringstream parts(text);
    std::string part;
    bool any = false;
    while (std::getline(parts, part, ',')) {
        int first = 0;
        int last = 0;
        // The range form is tried first, since a lone %d would also accept "2-7" and keep just the
        // 2.
        if (std::sscanf(part.c_str(), "%d-%d", &first, &last) == 2) {
        } else if (std::sscanf(part.c_str(), "%d", &first) == 1) {
            last = first;
        } else {
            return false;
        }
        for (int core = first; core <= last && core < CPU_SETSIZE; ++core) {
            CPU_SET(core, &set);
            any = true;
        }
    }
    return any;
}

// One GET /health over a fresh connection; true on a 200.
bool healthy(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopbackAddress(port);
    timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    bool ok = false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const char request[] =
            "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        char reply[64] = {};
        if (::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) > 0 &&
            ::recv(fd, reply, sizeof reply - 1, 0) >= 12) {
            ok = std::strncmp(reply + 9, "200", 3) == 0;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

bool ChildProcess::pin(const std::string& cores) {
    cpu_set_t set;
    // Process id 0 means the calling thread, and threads created later inherit its cores, so pin
    // belongs before other threads start.
    return parseCores(cores, set) && sched_setaffinity(0, sizeof set, &set) == 0;
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& cores,
                         const std::string& logPath, std::string& error) {
    cpu_set_t set;
    // The list is parsed before the fork, while a bad one can still be reported through error.
    if (!cores.empty() && !parseCores(cores, set)) {
        error = "cannot read the cores " + cores;
        return false;
    }
    pid_ = fork();
    if (pid_ < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    // The child never returns from this branch: execv replaces it or _Exit ends it with 127,
    // without running the parent's exit handlers in the copy. A failed execv therefore still lets
    // start return true, and shows up later as an exited child in waitUntilHealthy.
    if (pid_ == 0) {
        if (!cores.empty()) {
            sched_setaffinity(0, sizeof set, &set);
        }
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (log >= 0) {
            ::dup2(log, STDERR_FILENO);
            ::dup2(log, STDOUT_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::_Exit(127);
    }
    return true;
}

bool ChildProcess::waitUntilHealthy(int port, double seconds) const {
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < until) {
        if (healthy(port)) {
            return true;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The name includes its colon, and atol skips the blanks and stops at the unit: "VmRSS: 5120 kB"
// gives 5120.
long ChildProcess::statusField(const char* name) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    std::size_t length = std::strlen(name);
    while (std::getline(status, line)) {
        if (line.compare(0, length, name) == 0) {
            return std::atol(line.c_str() + length);
        }
    }
    return -1;
}

long ChildProcess::residentKiB() const {
    return statusField("VmRSS:");
}

long ChildProcess::peakKiB() const {
    return statusField("VmHWM:");
}

void ChildProcess::resetPeak() const {
    std::ofstream clear("/proc/" + std::to_string(pid_) + "/clear_refs");
    // Writing 5 to clear_refs makes Linux set the peak (VmHWM) back to the current resident size.
    clear << "5";
}

double ChildProcess::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold spaces: state is 3rd,
    // utime the 14th and stime the 15th.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    // Skipping the parenthesis and the space after it puts the state first, hence the index
    // starting at 3. With 100 ticks a second, a utime of 250 and a stime of 50 give 3 seconds.
    std::stringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index >= 14) {
            ticks += std::atof(field.c_str());
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ChildProcess::stop() {
    // The check makes a second stop, such as the destructor's, do nothing, and keeps kill from
    // getting -1, which would signal every process it may reach.
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 lets the kernel choose, and getsockname reads its choice back; 0 is returned
// on failure.
int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopbackAddress(0);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

}  // namespace gameserver
