#pragma once

// SqliteStorage: the store in one SQLite file, with its writer thread and group commits.

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "storage/SqliteConnection.h"
#include "storage/Storage.h"

namespace gameserver {

// The store in one SQLite file: write-ahead log, full synchronous commits
// (a committed purchase survives a power cut), schema migrated on open.
//
// All transactions run on one writer thread, one after another, so that no
// read-modify-write can interleave with another. To spend one disk flush on
// many requests, the writer takes every transaction waiting at that moment
// into one SQLite transaction (group commit): each runs inside its own
// savepoint, which is released when it succeeds and rolled back when it
// fails, and `transact` returns only after the whole group is committed and
// flushed. Each group begins IMMEDIATE, so a second server process on the
// same file cannot interleave either.
//
// Reads run on connections of their own, on the calling thread, each in a
// transaction of its own: the write-ahead log gives each a snapshot of the
// last commit, so a read never waits for the writer and never sees a group
// that is not committed yet. Read connections are query-only: a change
// asked of them throws WriteNeeded.
class SqliteStorage : public Storage {
public:
    // Throws StorageError when the file cannot be opened or migrated.
    explicit SqliteStorage(const std::string& path);
    // Finishes the transactions already handed over, then closes the file.
    ~SqliteStorage() override;

    bool transact(const std::function<bool(StorageSession&)>& work) override;
    void read(const std::function<void(StorageSession&)>& work) override;

private:
    struct Job;
    struct Reader;

    std::unique_ptr<Reader> takeReader();
    void returnReader(std::unique_ptr<Reader> reader);

    // Throws StorageError when the file does not take writes.
    void checkWritable(const std::string& path);
    void writerLoop();
    void runGroup(std::deque<Job*>& group);
    void runOne(Job& job);

    std::string path_;
    std::unique_ptr<SqliteConnection> connection_;
    std::unique_ptr<StorageSession> session_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread writer_;
    // Read connections not in use; one is opened whenever none is free.
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Reader>> idleReaders_;
};

}  // namespace gameserver
