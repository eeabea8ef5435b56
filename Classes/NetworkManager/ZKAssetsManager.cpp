/*
 * Fetches a zip archive with libcurl, unpacks it into the storage path and, after a short delay,
 * puts the unpacked files at the head of the search paths and records the version.
 * beginDownloadFile() starts one worker thread that downloads, then unpacks, and reports through
 * messages_; update() passes one message per frame on to the delegate. cancelled_ tells the worker
 * to end, while stopped_ closes the message list for good. worker_, finished_ and scheduledOnce_
 * have no lock, so the operations that use them belong on the main thread.
 */
#include "NetworkManager/ZKAssetsManager.h"

#include <curl/curl.h>

#include <cstdio>
#include <vector>

#include "NetworkManager/ArchiveUnpacker.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/scheduler/Scheduler.h"
#include "orv/services/FileUtils.h"
#include "orv/services/UserDefault.h"

namespace {

ZKAssetsManager* instance = nullptr;

const char* const kVersionKey = "Key_Current_Version";
// The finished bar stays on screen this long before the update completes.
constexpr float kCompletionDelay = 1.0f;
// A host that never answers, or a transfer that stalls, ends in a download
// error the player can retry instead of a bar that never moves.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kMaxRedirects = 5;

orv::Scheduler* scheduler() {
    return orv::Director::getInstance()->getScheduler();
}

}  // namespace

const char* const ZKAssetsManager::kTemporaryArchiveName = "temp891126900417.zip";

// The user pointer given to both libcurl callbacks. It lives on the stack of downloadArchive(),
// which also opens and closes the file, so it is valid only until curl_easy_perform() returns.
struct ZKAssetsManager::Transfer {
    ZKAssetsManager* manager;
    std::FILE* file;

    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* context) {
        auto* transfer = static_cast<Transfer*>(context);
        // A short count makes the transfer fail at once.
        if (transfer->manager->cancelled_)
            return 0;
        // With an element size of 1, fwrite returns a byte count, the unit libcurl compares with
        // what it handed over. A full disk therefore gives a smaller number and ends the transfer
        // with a write error.
        return std::fwrite(data, 1, size * count, transfer->file);
    }

    static int onProgress(void* context, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<Transfer*>(context);
        // Non-zero abandons the transfer; this is how a stop reaches it.
        if (transfer->manager->cancelled_)
            return 1;
        // The total is 0 until the server's size is known, hence the guard against dividing by
        // zero. With 250 of 1000 bytes received the fraction is 0.25.
        double fraction = total > 0 ? static_cast<double>(now) / static_cast<double>(total) : 0;
        transfer->manager->post(kMessageDownloadProgress, fraction);
        return 0;
    }
};

// --- lifetime ---------------------------------------------------------------

ZKAssetsManager* ZKAssetsManager::getInstance() {
    if (!instance)
        instance = new ZKAssetsManager();
    return instance;
}

void ZKAssetsManager::destroyInstance() {
    if (!instance)
        return;
    // The global is cleared before the release, so a getInstance() made from then on creates a new
    // manager and does not return the one being destroyed.
    ZKAssetsManager* old = instance;
    instance = nullptr;
    old->release();
}

bool ZKAssetsManager::isTransferRunning() {
    // A thread stays joinable after its function has returned, until it is joined. The handle
    // alone therefore cannot show that the work is over, and stopped_ supplies the rest.
    if (!instance || !instance->worker_.joinable())
        return false;
    std::lock_guard<std::mutex> lock(instance->messageLock_);
    return !instance->stopped_;
}

ZKAssetsManager::ZKAssetsManager()
    : storagePath_(orv::FileUtils::getInstance()->getWritablePath()),
      maxUnpackedSize_(ArchiveUnpacker::kDefaultMaxUnpackedSize) {
    // Balanced in the destructor; the worker must not be the first to call it.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

ZKAssetsManager::~ZKAssetsManager() {
    // The join comes first because the worker still uses the lock, the list and cancelled_, and
    // because destroying a joinable std::thread terminates the program. libcurl is cleaned up
    // last, when no transfer can be using it.
    endWorker();
    if (scheduledOnce_)
        scheduler()->unscheduleAllForTarget(this);
    curl_global_cleanup();
}

std::string ZKAssetsManager::getTemporaryArchivePath() const {
    // No separator is inserted, so the storage path has to end in one.
    return storagePath_ + kTemporaryArchiveName;
}

// --- main thread ------------------------------------------------------------

void ZKAssetsManager::beginDownloadFile(const std::string& url, int version) {
    // This also holds after a failure, since stop() does not join the worker: the handle stays
    // joinable until endWorker() runs.
    if (worker_.joinable()) {
        ORV_LOG_WARNING("------- 资源正在下载或已经结束, 不再开始新的下载 -----");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(messageLock_);
        if (stopped_) {
            ORV_LOG_WARNING("------- 资源更新已经结束, 不再开始新的下载 -----");
            return;
        }
    }
    finished_ = false;
    downloadUrl_ = url;
    newVersion_ = version;
    // The search is case-sensitive and accepts a match anywhere: "a.zip?v=2" passes and "a.ZIP"
    // does not. A refusal here leaves stopped_ false, so a later call with a usable URL can still
    // start.
    if (url.empty() || storagePath_.empty() || url.find(".zip") == std::string::npos) {
        ORV_LOG_INFO("------- 没有下载url，没有储存路径，或者下载文件不是zip文件 -----");
        return;
    }
    ORV_LOG_INFO("开始下载资源 %s, 版本 %d", url.c_str(), version);
    // endWorker() leaves this flag set after a stop. It must be cleared before the thread starts,
    // or the new worker would give up its transfer at once and post nothing.
    cancelled_ = false;
    Job job{url, storagePath_, getTemporaryArchivePath(), maxUnpackedSize_};
    scheduleHandler();
    // The lambda holds its own copy of the job, so the worker does not depend on this function's
    // locals after it returns.
    worker_ = std::thread([this, job] { runWorker(job); });
}

void ZKAssetsManager::stopDownloadFile() {
    if (finished_ || !worker_.joinable())
        return;
    {
        // After an error or a success nothing is being fetched any more.
        std::lock_guard<std::mutex> lock(messageLock_);
        if (stopped_)
            return;
    }
    ORV_LOG_INFO("停止下载资源");
    unscheduleHandler();
    // Blocks the main thread until the worker notices cancelled_, which it reads in the transfer
    // callbacks and through the unpacker's stop check.
    endWorker();
    // Only after the join: the worker may have sent more while ending.
    {
        std::lock_guard<std::mutex> lock(messageLock_);
        messages_.clear();
    }
    // Deleted only after the join, when the worker can no longer have the archive open or create
    // it again.
    std::remove(getTemporaryArchivePath().c_str());
}

void ZKAssetsManager::update(float) {
    _NotiMessage message;
    {
        std::lock_guard<std::mutex> lock(messageLock_);
        if (stopped_ || messages_.empty())
            return;
        // The message is copied out so that the lock is free again before it is handled: stop()
        // takes the same non-recursive mutex, and the delegate may destroy the manager that owns
        // it.
        message = messages_.front();
        messages_.pop_front();
    }
    handleMessage(message);
}

// The delegate may destroy this manager: nothing here touches a member after
// calling it.
void ZKAssetsManager::handleMessage(const _NotiMessage& message) {
    switch (message.type) {
        case kMessageDownloadBegin:
            ORV_LOG_DEBUG("资源开始下载");
            if (delegate_)
                delegate_->assetsManager_download_Begin();
            break;
        case kMessageDownloadEnd:
            ORV_LOG_DEBUG("资源下载完成");
            if (delegate_)
                delegate_->assetsManager_download_end();
            break;
        case kMessageDownloadFailed:
            // Stopping comes before the delegate call, because the manager may be gone when that
            // call returns.
            stop();
            if (delegate_)
                delegate_->assetsManager_error(kMessageDownloadFailed);
            break;
        case kMessageUncompressBegin:
            ORV_LOG_DEBUG("资源开始解压");
            if (delegate_)
                delegate_->assetsManager_uncompress_Begin();
            break;
        case kMessageUncompressEnd:
            ORV_LOG_DEBUG("资源解压完成");
            if (delegate_)
                delegate_->assetsManager_uncompress_End();
            break;
        case kMessageUncompressFailed:
            stop();
            if (delegate_)
                delegate_->assetsManager_error(kMessageUncompressFailed);
            break;
        case kMessageUpdateSucceeded:
            stop();
            // Runs finishUpdate() once, after the delay. stop() removes only the update()
            // selector, so this one stays pending. During the wait stopDownloadFile() does
            // nothing, since stopped_ is set, but destroying the manager unschedules it and the
            // version is then not recorded.
            scheduler()->scheduleSelector(orv_schedule_selector(ZKAssetsManager::finishUpdate),
                                          this, 0, 0, kCompletionDelay, false);
            scheduledOnce_ = true;
            break;
        case kMessageDownloadProgress:
            if (delegate_)
                delegate_->assetsManager_download_progress(static_cast<float>(message.value));
            break;
        default:
            ORV_LOG_WARNING("未知的资源更新消息 %d", message.type);
            break;
    }
}

// Closes the list without joining the worker. Clearing under the same lock that sets stopped_
// ensures that nothing can be added afterwards, because sendNotiMessage() tests the flag under
// that lock.
void ZKAssetsManager::stop() {
    unscheduleHandler();
    std::lock_guard<std::mutex> lock(messageLock_);
    stopped_ = true;
    messages_.clear();
}

void ZKAssetsManager::finishUpdate(float) {
    finished_ = true;
    orv::FileUtils* files = orv::FileUtils::getInstance();
    std::string writable = files->getWritablePath();
    // Unpacked files come before the packaged ones of the same name.
    std::vector<std::string> paths{writable + "GameImage", writable};
    const std::vector<std::string>& before = files->getSearchPaths();
    paths.insert(paths.end(), before.begin(), before.end());
    files->setSearchPaths(paths);
    files->removeFile(getTemporaryArchivePath());
    // The success message is the last thing the worker posts, so this join has next to nothing to
    // wait for.
    endWorker();
    orv::UserDefault* settings = orv::UserDefault::getInstance();
    // The version is stored only after the search paths are in place. If the application ends
    // before this point, the old version number remains.
    settings->setIntegerForKey(kVersionKey, newVersion_);
    if (!settings->flush())
        ORV_LOG_ERROR("资源版本 %d 未能写入设置文件", newVersion_);
    ORV_LOG_INFO("资源更新完成, 版本 %d", newVersion_);
    if (delegate_)
        delegate_->assetsManager_update_success();
}

void ZKAssetsManager::endWorker() {
    // Set before the join, which would otherwise last until the whole download and unpacking are
    // done. Repeated calls do no harm, but the worker itself must not call this, as a thread
    // cannot join itself.
    cancelled_ = true;
    if (worker_.joinable())
        worker_.join();
}

void ZKAssetsManager::scheduleHandler() {
    scheduler()->scheduleSelector(orv_schedule_selector(ZKAssetsManager::update), this, 0,
                                  orv::Scheduler::kRepeatForever, 0, false);
    // Never reset: it records that the scheduler has been used at all, so that the destructor
    // knows whether there may be something to unschedule.
    scheduledOnce_ = true;
}

void ZKAssetsManager::unscheduleHandler() {
    if (scheduledOnce_) {
        scheduler()->unscheduleSelector(orv_schedule_selector(ZKAssetsManager::update), this);
    }
}

// --- both threads -------------------------------------------------------------

void ZKAssetsManager::sendNotiMessage(int type, double value) {
    std::lock_guard<std::mutex> lock(messageLock_);
    if (stopped_)
        return;
    // If the end of the download and the start of unpacking are both posted within one frame, the
    // start of unpacking is handled first. Older messages still waiting when a failure or success
    // is handled are discarded by stop(), so the delegate may not hear of every stage.
    messages_.push_front(_NotiMessage{type, this, value});
}

std::size_t ZKAssetsManager::getPendingMessageCount() const {
    std::lock_guard<std::mutex> lock(messageLock_);
    return messages_.size();
}

// --- worker thread ------------------------------------------------------------

void ZKAssetsManager::post(int type, double value) {
    // The flag is read outside the message lock, so a stop can fall between this test and the
    // push. That is why stopDownloadFile() clears the list after joining.
    if (!cancelled_)
        sendNotiMessage(type, value);
}

void ZKAssetsManager::runWorker(const Job& job) {
    post(kMessageDownloadBegin);
    // Each step posts its own failure, and a false from the first keeps the unpacker from being
    // run on an incomplete archive.
    if (downloadArchive(job) && unpackArchive(job))
        post(kMessageUpdateSucceeded);
}

bool ZKAssetsManager::downloadArchive(const Job& job) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        ORV_LOG_ERROR("无法创建下载任务");
        post(kMessageDownloadFailed);
        return false;
    }
    // Mode "wb" empties any file left at this path by an earlier attempt, so a download starts
    // from the first byte and is not resumed.
    std::FILE* file = std::fopen(job.archivePath.c_str(), "wb");
    if (!file) {
        curl_easy_cleanup(curl);
        ORV_LOG_ERROR("无法写入下载文件 %s", job.archivePath.c_str());
        post(kMessageDownloadFailed);
        return false;
    }
    Transfer transfer{this, file};
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts, which is not suitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The limit is set separately for redirects, so that a redirect cannot lead to another scheme
    // such as file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An error page must not be taken for the archive.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Less than 1 byte per second for kStallSeconds counts as a stall. There is no limit on the
    // total time, so a slow but moving download may go on.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl leaves progress reports off by default. Without this line onProgress() would not be
    // called, and a stop would be noticed only when data arrives.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // A write that fails at close is a failed download too.
    bool closed = std::fclose(file) == 0;
    // Tested before the result, because an abandoned transfer also comes back as a libcurl error
    // and must not be reported to the player as a failed download.
    if (cancelled_)
        return false;
    if (result != CURLE_OK || !closed) {
        ORV_LOG_ERROR("资源下载失败 %s: %s", job.url.c_str(),
                      errorText[0] ? errorText : curl_easy_strerror(result));
        post(kMessageDownloadFailed);
        return false;
    }
    post(kMessageDownloadEnd);
    return true;
}

bool ZKAssetsManager::unpackArchive(const Job& job) {
    post(kMessageUncompressBegin);
    ArchiveUnpacker unpacker(job.storagePath);
    unpacker.setMaxUnpackedSize(job.maxUnpackedSize);
    // The unpacker gets a way to ask about cancellation, so a stop during unpacking can end it
    // early with the Cancelled result, which is passed over without a message.
    unpacker.setShouldStop([this] { return cancelled_.load(); });
    ArchiveUnpacker::Result result = unpacker.unpack(job.archivePath);
    if (result == ArchiveUnpacker::Result::Cancelled)
        return false;
    if (result == ArchiveUnpacker::Result::Failed) {
        ORV_LOG_ERROR("资源解压失败: %s", unpacker.getError().c_str());
        post(kMessageUncompressFailed);
        return false;
    }
    post(kMessageUncompressEnd);
    return true;
}
