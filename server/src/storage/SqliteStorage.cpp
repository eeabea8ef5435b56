/*
 * Queues changes for one writer thread and runs reads on the caller's own thread. transact puts a
 * Job in the queue and sleeps; writerLoop takes a group, runGroup wraps it in one transaction,
 * runOne gives each job a savepoint, and the callers wake once the outcome of the group is known.
 * mutex_ guards the queue, stopping_ and the done flags, while readersMutex_ guards just the idle
 * read connections, so the two paths do not contend for a lock.
 */
#include "storage/SqliteStorage.h"

#include <sqlite3.h>

#include "storage/SqliteSchema.h"
#include "storage/SqliteSession.h"

namespace gameserver {

namespace {

// Enough to fill one flush; a longer queue waits for the next group.
constexpr std::size_t kMaxGroup = 64;

}  // namespace

// One waiting call of transact, living on that caller's stack. The writer sets committed and error
// without the lock; the caller reads them only after it has seen done under mutex_, which orders
// the accesses.
struct SqliteStorage::Job {
    const std::function<bool(StorageSession&)>* work = nullptr;
    bool committed = false;
    bool done = false;
    std::exception_ptr error;
    std::condition_variable finished;
};

struct SqliteStorage::Reader {
    explicit Reader(const std::string& path) : connection(path), session(connection) {
        connection.execute("PRAGMA query_only = ON");
    }
    // Declared before the session, which is built with a reference to it.
    SqliteConnection connection;
    SqliteSession session;
};

SqliteStorage::SqliteStorage(const std::string& path)
    : path_(path), connection_(std::make_unique<SqliteConnection>(path)) {
    {
        SqliteStatement mode = connection_->prepare("PRAGMA journal_mode = WAL");
        if (!mode.step() || mode.textAt(0) != "wal") {
            throw StorageError("the database " + path + " cannot use a write-ahead log");
        }
    }
    connection_->execute("PRAGMA synchronous = FULL");
    connection_->execute("PRAGMA foreign_keys = ON");
    SqliteSchema::migrate(*connection_);
    checkWritable(path);
    session_ = std::make_unique<SqliteSession>(*connection_);
    // Started last: the loop uses the connection and the session, and a constructor that throws
    // earlier leaves no running thread behind.
    writer_ = std::thread([this] { writerLoop(); });
}

// A server that answers its health check but fails every write would look
// alive to an operator: a write that is rolled back proves the file takes
// writes before the first player is served.
void SqliteStorage::checkWritable(const std::string& path) {
    try {
        connection_->execute("BEGIN IMMEDIATE");
        connection_->execute("CREATE TABLE write_probe (x INTEGER)");
        connection_->execute("ROLLBACK");
    } catch (const StorageError& error) {
        // Autocommit is off only while a transaction is open, so a failed BEGIN needs no rollback.
        // The plain sqlite3_exec does not throw, which keeps the first error as the one reported.
        if (!sqlite3_get_autocommit(connection_->handle()))
            sqlite3_exec(connection_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw StorageError("the database " + path + " cannot be written: " + error.what());
    }
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The loop returns only once the queue is empty, so joining waits for the jobs still queued.
    writer_.join();
}

// The work runs on the writer thread, so it must not call transact itself: the writer would wait
// for its own next group.
bool SqliteStorage::transact(const std::function<bool(StorageSession&)>& work) {
    Job job;
    job.work = &work;
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) {
        throw StorageError("the store is closing");
    }
    queue_.push_back(&job);
    wake_.notify_all();
    job.finished.wait(lock, [&job] { return job.done; });
    if (job.error) {
        std::rethrow_exception(job.error);
    }
    return job.committed;
}

std::unique_ptr<SqliteStorage::Reader> SqliteStorage::takeReader() {
    {
        std::lock_guard<std::mutex> lock(readersMutex_);
        if (!idleReaders_.empty()) {
            std::unique_ptr<Reader> reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    // Opened outside the lock, so a slow open holds up no other reader. Connections are kept after
    // use, so their number grows to the peak of simultaneous reads.
    return std::make_unique<Reader>(path_);
}

void SqliteStorage::returnReader(std::unique_ptr<Reader> reader) {
    std::lock_guard<std::mutex> lock(readersMutex_);
    idleReaders_.push_back(std::move(reader));
}

void SqliteStorage::read(const std::function<void(StorageSession&)>& work) {
    std::unique_ptr<Reader> reader = takeReader();
    SqliteConnection& connection = reader->connection;
    try {
        // Deferred: the snapshot is taken at the first read.
        connection.run("BEGIN");
        work(reader->session);
        connection.run("COMMIT");
    } catch (...) {
        // A transaction left open would pin the old snapshot and make the next BEGIN on this
        // reader fail.
        if (!sqlite3_get_autocommit(connection.handle())) {
            sqlite3_exec(connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        returnReader(std::move(reader));
        throw;
    }
    returnReader(std::move(reader));
}

void SqliteStorage::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;
        }
        std::deque<Job*> group;
        // With 150 jobs waiting, the groups are 64, 64 and 22.
        while (!queue_.empty() && group.size() < kMaxGroup) {
            group.push_back(queue_.front());
            queue_.pop_front();
        }
        lock.unlock();
        runGroup(group);
        lock.lock();
        for (Job* job : group) {
            job->done = true;
            // Notified while the lock is held: once it is released, the caller may return and
            // destroy the Job together with this condition variable.
            job->finished.notify_all();
        }
    }
}

// An exception from the work stays with its own job and spares the others in the group. One from
// the savepoint statements goes on to runGroup and fails them all.
void SqliteStorage::runOne(Job& job) {
    connection_->run("SAVEPOINT request");
    try {
        job.committed = (*job.work)(*session_);
    } catch (...) {
        job.error = std::current_exception();
        job.committed = false;
    }
    if (!job.committed) {
        connection_->run("ROLLBACK TO request");
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so the release is needed in
    // both cases.
    connection_->run("RELEASE request");
}

void SqliteStorage::runGroup(std::deque<Job*>& group) {
    try {
        connection_->run("BEGIN IMMEDIATE");
        for (Job* job : group) {
            runOne(*job);
        }
        connection_->run("COMMIT");
    } catch (const std::exception& failure) {
        // The group is lost as a whole: nothing of it was acknowledged yet.
        if (!sqlite3_get_autocommit(connection_->handle())) {
            try {
                connection_->execute("ROLLBACK");
            } catch (...) {
            }
        }
        std::exception_ptr error = std::make_exception_ptr(
            StorageError(std::string("the transaction could not be committed: ") + failure.what()));
        for (Job* job : group) {
            // runOne may have set this to true before the commit failed. A job that already has an
            // error of its own keeps that one.
            job->committed = false;
            if (!job->error) {
                job->error = error;
            }
        }
    }
}

}  // namespace gameserver
