#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include "NetworkManager/ZKAssetsManagerDelegate.h"
#include "orv/base/Ref.h"

// Downloads one resource archive and unpacks it into the writable path on a
// worker thread, then adds the unpacked files to the search paths and records
// the installed version under "Key_Current_Version".
// Invariants:
// - The worker and the main thread share only the message list, always under
//   the message lock. New messages go to the front, and the main thread takes
//   the front one, at most one per frame: the newest waiting message is
//   handled first.
// - Once stopped (by an error, by success, or by a refusal), the manager
//   accepts and handles no message and starts no download: a manager serves
//   one update.
// - stopDownloadFile() and the destructor end the worker and join it before
//   they return; nothing the worker sent is handled afterwards.
// - Delegate operations run on the main thread only. The delegate may destroy
//   the instance from inside any of them.
class ZKAssetsManager : public orv::Ref {
public:
    // What the worker reports, handled on the main thread by update().
    enum MessageType {
        kMessageDownloadBegin = 1,
        kMessageDownloadEnd = 2,
        kMessageDownloadFailed = 3,
        kMessageUncompressBegin = 4,
        kMessageUncompressEnd = 5,
        kMessageUncompressFailed = 6,
        kMessageUpdateSucceeded = 7,
        kMessageDownloadProgress = 8,
    };

    struct _NotiMessage {
        int type = 0;
        ZKAssetsManager* manager = nullptr;
        // The downloaded fraction for kMessageDownloadProgress.
        double value = 0;
    };

    // The archive is downloaded to this name in the writable path.
    static const char* const kTemporaryArchiveName;

    // Makes the manager on first use; its storage path is the writable path
    // at that moment.
    static ZKAssetsManager* getInstance();
    // Stops and joins a running worker, then destroys the manager with its
    // messages. Safe to call from a delegate operation.
    static void destroyInstance();
    // True while a manager's worker fetches or unpacks an archive and its
    // outcome has not been handled yet; false when there is no manager.
    static bool isTransferRunning();

    // Starts the update: the per-frame handler is scheduled and the worker
    // starts. Starts nothing (and reports nothing) when the URL is empty or
    // names no ".zip", when the storage path is empty, while a download runs,
    // or once the manager has stopped.
    void beginDownloadFile(const std::string& url, int version);
    // While an archive is being fetched or unpacked: abandons it, joins the
    // worker, discards the waiting messages and deletes the temporary
    // archive. Files already unpacked stay; the version is not recorded. A
    // later beginDownloadFile() starts over. Does nothing once the update
    // has succeeded or failed.
    void stopDownloadFile();
    // The per-frame handler: takes and handles the newest waiting message.
    void update(float dt);

    // Thread-safe. Puts a message at the front of the list, or drops it once
    // the manager has stopped.
    void sendNotiMessage(int type, double value = 0);
    std::size_t getPendingMessageCount() const;

    // True once the archive is installed and its version recorded.
    virtual bool getDownFileFinish() const { return finished_; }
    virtual ZKAssetsManagerDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    virtual void setDelegate(ZKAssetsManagerDelegate* delegate) { delegate_ = delegate; }
    // Largest total of unpacked bytes accepted from one archive; takes effect
    // at the next beginDownloadFile().
    virtual std::uint64_t getMaxUnpackedSize() const { return maxUnpackedSize_; }
    virtual void setMaxUnpackedSize(std::uint64_t bytes) { maxUnpackedSize_ = bytes; }

    const std::string& getStoragePath() const { return storagePath_; }
    std::string getTemporaryArchivePath() const;

private:
    // What the worker needs, copied when it starts so that it reads nothing
    // the main thread may change.
    struct Job {
        std::string url;
        std::string storagePath;
        std::string archivePath;
        std::uint64_t maxUnpackedSize = 0;
    };

    // One transfer's state and its callbacks.
    struct Transfer;

    ZKAssetsManager();
    ~ZKAssetsManager() override;

    void runWorker(const Job& job);
    bool downloadArchive(const Job& job);
    bool unpackArchive(const Job& job);
    // Worker side of sendNotiMessage: silent once the worker is told to end.
    void post(int type, double value = 0);

    void handleMessage(const _NotiMessage& message);
    void stop();
    void finishUpdate(float dt);
    void endWorker();
    void scheduleHandler();
    void unscheduleHandler();

    std::list<_NotiMessage> messages_;
    mutable std::mutex messageLock_;
    bool stopped_ = false;
    std::thread worker_;
    std::string downloadUrl_;
    std::string storagePath_;
    int newVersion_ = 0;
    bool finished_ = false;
    ZKAssetsManagerDelegate* delegate_ = nullptr;

    std::uint64_t maxUnpackedSize_;
    std::atomic<bool> cancelled_{false};
    bool scheduledOnce_ = false;
};
