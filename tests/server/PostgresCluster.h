#pragma once

// PostgresCluster: a private PostgreSQL server for one test program.

#include <sys/types.h>

#include <string>

// A PostgreSQL cluster of the test program's own: made by initdb in a
// temporary folder and served by a postgres child process that listens on a
// socket in that folder only (no TCP port, no system service). It starts on
// first use and is stopped by its PID when the program ends, so one program
// pays for one cluster however many tests use it. Under root (CI), initdb
// and the server run as the `postgres` user, since both refuse root; the
// folder is handed to that user.
//
// Invariant: while the cluster is up, every database made by
// createDatabase() exists until dropDatabase(); the folder is removed when
// the cluster stops.
class PostgresCluster {
public:
    // Whether the program was built with a PostgreSQL server to start.
    static bool available();
    // The program's cluster, started on the first call. Throws
    // std::runtime_error when it cannot be made or started.
    static PostgresCluster& shared();

    // A new empty database; returns its connection URL.
    std::string createDatabase();
    void dropDatabase(const std::string& url);
    // Runs SQL as the cluster's superuser in the database of `url`; throws
    // std::runtime_error with the server's message when it fails.
    void execute(const std::string& url, const std::string& sql);

    // Stops the server (fast shutdown: open sessions are ended) and removes
    // the folder. Called at program end; safe to call twice.
    void stop();

    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

private:
    PostgresCluster();
    ~PostgresCluster();
    void start();
    std::string url(const std::string& database) const;

    std::string folder_;
    pid_t server_ = -1;
    int databases_ = 0;
};
