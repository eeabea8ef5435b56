/*
 * Makes, serves and removes a throwaway PostgreSQL cluster for the test program. The first use of
 * shared() runs start(), which creates a temporary folder, lets initdb finish there, then launches
 * the server and polls until it answers. From then on databases are made and dropped by SQL sent
 * through execute(), which opens a new connection for every statement. server_ holds the child's
 * PID, or -1 when none runs, and stop() uses it to end the server before the folder is deleted.
 * Failures while starting or running SQL are thrown as std::runtime_error.
 */
#include "PostgresCluster.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

#ifdef ORV_POSTGRES_BINDIR
const char* const kBinDir = ORV_POSTGRES_BINDIR;
#else
const char* const kBinDir = nullptr;
#endif

const char* const kSuperuser = "orvane";
const char* const kPort = "5432";  // names the socket file only: nothing listens on TCP

// The unprivileged user the cluster runs as when the tests run as root.
const passwd* clusterUser() {
    // Null means that the child keeps the current user.
    if (geteuid() != 0) {
        return nullptr;
    }
    const passwd* user = getpwnam("postgres");
    if (!user) {
        throw std::runtime_error(
            "running as root, and there is no postgres user to run the test cluster as");
    }
    return user;
}

// A file that cannot be opened gives an empty string, so this can be used while building an error
// message.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts `arguments` as a child with its output in `log`, as the cluster's
// user under root. The child takes the parent's death as its own stop, so
// that a crashed test program leaves no server behind.
pid_t spawn(const std::vector<std::string>& arguments, const std::string& log) {
    // Looked up before the fork, so that a missing user throws in the parent and not in the child.
    const passwd* user = clusterUser();
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        // The pointers borrow the strings in `arguments`, which outlive the fork. execv takes
        // non-const pointers but does not change the text.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t parent = getpid();
    pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork for " + arguments[0]);
    }
    if (child > 0) {
        return child;
    }
    // Appending lets initdb and the server share one log. It is opened before the change of user,
    // and if that fails the child keeps the parent's output.
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
        close(out);
    }
    // Groups go first and the user last: once setuid has given up root, the process may no longer
    // change its groups.
    if (user &&
        (setgroups(0, nullptr) != 0 || setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) {
        // _exit skips the exit handlers and stream buffers copied from the parent, which a plain
        // exit would run and flush a second time. The codes 125 to 127 tell the failed step apart
        // in waitFor().
        _exit(126);
    }
    // Set after the change of user, which clears it.
    prctl(PR_SET_PDEATHSIG, SIGQUIT);
    // If the parent died between the fork and the prctl call, its death signal will never come;
    // the changed parent PID shows that.
    if (getppid() != parent) {
        _exit(125);
    }
    setenv("LC_ALL", "C", 1);
    execv(argv[0], argv.data());
    _exit(127);
}

// Returns the exit code, or 128 plus the signal number for a killed child: SIGKILL, 9, gives 137.
// A wait interrupted by a signal is taken up again.
int waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string databaseOf(const std::string& url) {
    std::size_t begin = url.find(":///") + 4;
    return url.substr(begin, url.find('?') - begin);
}

}  // namespace

bool PostgresCluster::available() {
    return kBinDir != nullptr;
}

PostgresCluster& PostgresCluster::shared() {
    static PostgresCluster cluster;
    // Also true after stop(), so a later call starts a new cluster.
    if (cluster.server_ < 0) {
        cluster.start();
    }
    return cluster;
}

PostgresCluster::PostgresCluster() = default;

PostgresCluster::~PostgresCluster() {
    stop();
}

void PostgresCluster::start() {
    if (!available()) {
        throw std::runtime_error("built without a PostgreSQL server to start");
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-pg-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in
    // a null byte.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        throw std::runtime_error("cannot make a folder for the test cluster");
    }
    folder_ = buffer.data();
    // mkdtemp gives the folder to its maker alone, so without this the postgres user could not
    // enter it.
    if (const passwd* user = clusterUser()) {
        if (chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand " + folder_ + " to the postgres user");
        }
    }
    const std::string bin = kBinDir;
    const std::string data = folder_ + "/data";
    const std::string log = folder_ + "/cluster.log";
    // The server needs a finished data folder, hence the wait here. Trust authentication is why
    // url() carries no password.
    int made = waitFor(spawn({bin + "/initdb", "-D", data, "-U", kSuperuser, "-A", "trust", "-E",
                              "UTF8", "--locale=C", "--no-sync", "--no-instructions"},
                             log));
    if (made != 0) {
        throw std::runtime_error("initdb failed (" + std::to_string(made) + "):\n" + readFile(log));
    }
    // Durability is the store's business, not the test cluster's: no flushes.
    server_ = spawn({bin + "/postgres", "-D", data, "-k", folder_, "-p", kPort, "-c",
                     "listen_addresses=", "-c", "fsync=off", "-c", "full_page_writes=off", "-c",
                     "synchronous_commit=off", "-c", "max_connections=100"},
                    log);
    // initdb creates the "postgres" database, so it can be named before createDatabase() has made
    // one.
    const std::string ready = url("postgres");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PQping(ready.c_str()) != PQPING_OK) {
        int status = 0;
        // Notices a server that gave up at startup without waiting out the deadline. This call
        // also reaps the child, so the PID is forgotten at once and stop() will not signal it.
        if (waitpid(server_, &status, WNOHANG) == server_) {
            server_ = -1;
            throw std::runtime_error("the test cluster's server stopped:\n" + readFile(log));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            stop();
            throw std::runtime_error("the test cluster did not answer within 30 s");
        }
        // Waiting for another process to come up: there is no frame to step.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void PostgresCluster::stop() {
    if (server_ > 0) {
        kill(server_, SIGINT);
        // The server must be gone before its folder is deleted, or it could still be writing
        // there.
        waitFor(server_);
        server_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        // The form with an error code does not throw when a file cannot be removed, which matters
        // because the destructor comes through here.
        std::filesystem::remove_all(folder_, ignored);
        folder_.clear();
    }
}

// The host part is a folder, which libpq takes as the place of a Unix socket; the port then picks
// the socket file in it.
std::string PostgresCluster::url(const std::string& database) const {
    return "postgresql:///" + database + "?host=" + folder_ + "&port=" + kPort +
           "&user=" + kSuperuser;
}

std::string PostgresCluster::createDatabase() {
    // The counter only rises, so a name is not used again even after its database was dropped.
    std::string name = "store_" + std::to_string(++databases_);
    execute(url("postgres"), "CREATE DATABASE " + name);
    return url(name);
}

void PostgresCluster::dropDatabase(const std::string& database) {
    // Sent from the "postgres" database because a session cannot drop the one it is connected to.
    // FORCE ends sessions still open there, which would otherwise make the drop fail.
    execute(url("postgres"), "DROP DATABASE IF EXISTS " + databaseOf(database) + " WITH (FORCE)");
}

// The error text belongs to the result or the connection, so it is copied before either is freed,
// and the throw waits until both are released. PQfinish is needed after a failed connection too.
void PostgresCluster::execute(const std::string& target, const std::string& sql) {
    PGconn* connection = PQconnectdb(target.c_str());
    std::string error;
    if (PQstatus(connection) != CONNECTION_OK) {
        error = PQerrorMessage(connection);
    } else {
        PGresult* result = PQexec(connection, sql.c_str());
        ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            error = PQresultErrorMessage(result);
        }
        PQclear(result);
    }
    PQfinish(connection);
    if (!error.empty()) {
        throw std::runtime_error(sql + ": " + error);
    }
}
