#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "storage/Storage.h"

// A write held open halfway through its transaction, as a slow commit holds
// it: a writer thread makes `change` in a transaction of `storage`, then
// waits inside it until release() (at most ten seconds) and commits.
// Invariants: the writer thread is joined by release() or, at the latest, by
// the destructor, so a test that stops early leaves no thread behind.
class HeldWrite {
public:
    HeldWrite(gameserver::Storage& storage, std::function<void(gameserver::StorageSession&)> change)
        : change_(std::move(change)), writer_([this, &storage] { write(storage); }) {}
    ~HeldWrite() { release(); }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    // True once the change is made and the writer holds the transaction
    // open; false when that took more than five seconds.
    bool waitUntilHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return holding_; });
    }
    // Lets the transaction commit and waits for the writer to end.
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
        if (writer_.joinable())
            writer_.join();
    }

private:
    void write(gameserver::Storage& storage) {
        storage.transact([this](gameserver::StorageSession& session) {
            change_(session);
            std::unique_lock<std::mutex> lock(mutex_);
            holding_ = true;
            changed_.notify_all();
            changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            return true;
        });
    }

    std::function<void(gameserver::StorageSession&)> change_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    bool released_ = false;
    // Last: the writer starts once everything it uses is made.
    std::thread writer_;
};
