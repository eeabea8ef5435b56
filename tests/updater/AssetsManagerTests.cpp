/*
 * Drives the assets manager through whole updates, with a real HTTP server on the loopback address
 * and a real worker thread. A test serves an archive, begins the download and steps director
 * frames until the recording delegate has heard success or an error. It then compares the recorded
 * calls, the files on disk, the stored version and the thread count with what it expects. The
 * manager is a singleton, so tests that need a new update after one has ended destroy it first or
 * let the delegate do so.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "GameServices.h"
#include "NetworkManager/ZKAssetsManager.h"
#include "UpdaterTestSupport.h"
#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/scheduler/Scheduler.h"
#include "orv/services/FileUtils.h"
#include "orv/services/UserDefault.h"

using namespace updater_test;
using Names = std::vector<std::string>;

namespace {

const char* const kVersionKey = "Key_Current_Version";

class AssetsManagerTest : public ::testing::Test {
protected:
    // The object baseline is taken before anything else, so whatever the test creates later counts
    // against it in TearDown.
    void SetUp() override {
        baseline_ = orv::Ref::liveObjectCount();
        writable_ = folder_.path() + "writable/";
        outside_ = folder_.path() + "outside/";
        std::filesystem::create_directories(writable_);
        std::filesystem::create_directories(outside_);
        std::filesystem::create_directories(folder_.path() + "built");
        orv::FileUtils::getInstance()->setWritablePath(writable_);
        orv::FileUtils::getInstance()->setSearchPaths({"Resources"});
    }

    void TearDown() override {
        GameServices::shutdown();
        // Compared after the shutdown, so a counted object that is still alive here was leaked by
        // the test or the code under it.
        EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_);
    }

    // The delegate is set before the download begins, so no early message can miss it. The
    // returned pointer is the singleton and dangles once destroyInstance has run.
    ZKAssetsManager* begin(const std::string& url, int version = 1) {
        ZKAssetsManager* manager = ZKAssetsManager::getInstance();
        manager->setDelegate(&delegate_);
        manager->beginDownloadFile(url, version);
        return manager;
    }

    // Steps frames (polling the real worker in short steps) until `done`;
    // no frame may handle more than one message.
    bool runFramesUntil(const std::function<bool()>& done, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Counted before the frame and compared after it: with 3 calls heard so far, a frame
            // may leave 3 or 4, not 5.
            std::size_t heard = delegate_.calls.size();
            orv::Director::getInstance()->mainLoop(1.0f / 60.0f);
            EXPECT_LE(delegate_.calls.size(), heard + 1) << "two messages handled in one frame";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool runUntilEnded() {
        return runFramesUntil([this] { return delegate_.ended(); });
    }

    // The counter gives each archive its own file, 0.zip, then 1.zip, in a folder beside the
    // writable one, so listings of the writable folder do not show them.
    std::string zip(const std::vector<ZipEntry>& entries) {
        return buildZip(folder_.path() + "built/" + std::to_string(built_++) + ".zip", entries);
    }
    std::string temporaryArchive() const {
        return writable_ + ZKAssetsManager::kTemporaryArchiveName;
    }
    bool versionRecorded() const { return orv::UserDefault::getInstance()->hasKey(kVersionKey); }

    // Declared first and so destroyed last: the server has stopped and joined its thread before
    // the folder is removed.
    TemporaryFolder folder_;
    std::string writable_;
    std::string outside_;
    ArchiveServer server_;
    RecordingDelegate delegate_;
    long baseline_ = 0;
    int built_ = 0;
};

TEST_F(AssetsManagerTest, InstallsTheArchiveRecordsItsVersionAndPutsItFirstInTheSearchPaths) {
    const std::string art = randomBytes(300 * 1024, 1);
    writeFile(writable_ + "readme.txt", "old");
    server_.serve("/pack.zip", zip({{"img/", ""},
                                    {"img/a.png", "A"},
                                    {"img/sub/", ""},
                                    {"img/sub/b.png", art},
                                    {"readme.txt", "new"}}));
    // Taken once the server's own threads are running, so a higher count at the end means the
    // update left a thread behind.
    const int threads = threadCount();

    ZKAssetsManager* manager = begin(server_.url("/pack.zip"), 2);
    ASSERT_TRUE(runUntilEnded());

    EXPECT_EQ(delegate_.calls.back(), "update_success");
    EXPECT_EQ(delegate_.count("update_success"), 1);
    EXPECT_TRUE(manager->getDownFileFinish());
    EXPECT_EQ(readFile(writable_ + "img/a.png"), "A");
    EXPECT_EQ(readFile(writable_ + "img/sub/b.png"), art);
    EXPECT_EQ(readFile(writable_ + "readme.txt"), "new");
    // The temporary archive is gone and no partly written file is left.
    EXPECT_EQ(listTree(writable_), (Names{"UserDefault.xml", "img", "img/a.png", "img/sub",
                                          "img/sub/b.png", "readme.txt"}));
    // SetUp left one path, so the two update folders must be put in front of it, with GameImage
    // ahead of the writable folder itself.
    EXPECT_EQ(orv::FileUtils::getInstance()->getSearchPaths(),
              (Names{writable_ + "GameImage/", writable_, "Resources/"}));
    EXPECT_EQ(orv::UserDefault::getInstance()->getIntegerForKey(kVersionKey), 2);
    orv::UserDefault::destroyInstance();
    EXPECT_EQ(orv::UserDefault::getInstance()->getIntegerForKey(kVersionKey), 2)
        << "the version must reach the settings file";
    EXPECT_EQ(threadCount(), threads);

    // Stopping after success changes nothing.
    manager->stopDownloadFile();
    EXPECT_TRUE(manager->getDownFileFinish());
    EXPECT_EQ(readFile(writable_ + "img/a.png"), "A");
}

TEST_F(AssetsManagerTest, ArchivesThatCannotBeUnpackedSafelyFailWithSixAndWriteNothingOutside) {
    // The link sits inside the writable folder but leads to the outside one; the entry out/x would
    // be written through it.
    std::filesystem::create_directory_symlink(outside_, writable_ + "out");
    // Other programs may own a /tmp/x, so the test compares before and after instead of demanding
    // that it is absent.
    const bool tmpXExisted = std::filesystem::exists("/tmp/x");
    // Stored data appears in the archive byte for byte, so the search finds it. Changing p to P
    // keeps all sizes right and leaves a checksum that no longer matches.
    std::string damaged = zip({{"data.bin", "payload payload payload", false, true}});
    damaged[damaged.find("payload")] = 'P';

    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        std::uint64_t maxUnpackedSize;
        // When not empty, these bytes are served as they are and the entries are ignored.
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"a file without its directory entry", {{"img/a.png", "A"}}, 0, ""},
        {"a parent step", {{"../x", "X"}}, 0, ""},
        {"a parent step inside a folder", {{"img/", ""}, {"img/../../x", "X"}}, 0, ""},
        {"an absolute name", {{outside_ + "x", "X"}}, 0, ""},
        {"an absolute name in /tmp", {{"/tmp/x", "X"}}, 0, ""},
        {"a drive letter", {{"C:/x", "X"}}, 0, ""},
        {"backslashes", {{"img\\..\\..\\x", "X"}}, 0, ""},
        {"a symbolic link", {{"link", outside_, true}}, 0, ""},
        {"a folder that leads outside", {{"out/", ""}, {"out/x", "X"}}, 0, ""},
        {"good entries before a bad one", {{"img/", ""}, {"img/a.png", "A"}, {"../x", "X"}}, 0, ""},
        {"more than the size limit", {{"big.bin", randomBytes(4000, 2)}}, 1000, ""},
        {"an error page instead of an archive", {}, 0, "<html>busy</html>"},
        {"a damaged entry", {}, 0, damaged},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string path = "/case" + std::to_string(i) + ".zip";
        server_.serve(path, c.bytes.empty() ? zip(c.entries) : c.bytes);
        delegate_ = RecordingDelegate();
        // An ended manager takes no second update, so each case gets a new one. The limit goes in
        // before begin(), which fetches this same instance.
        ZKAssetsManager::destroyInstance();
        ZKAssetsManager* manager = ZKAssetsManager::getInstance();
        if (c.maxUnpackedSize)
            manager->setMaxUnpackedSize(c.maxUnpackedSize);
        begin(server_.url(path));
        ASSERT_TRUE(runUntilEnded());

        EXPECT_EQ(delegate_.calls.back(), "error 6");
        EXPECT_EQ(delegate_.count("update_success"), 0);
        EXPECT_FALSE(versionRecorded());
        EXPECT_TRUE(listTree(outside_).empty());
        // Unpacked from the writable folder, ../x and img/../../x would both land here, next to
        // the three known folders.
        EXPECT_EQ(listFolder(folder_.path()), (Names{"built", "outside", "writable"}));
        EXPECT_EQ(std::filesystem::exists("/tmp/x"), tmpXExisted);
        // A failed update leaves only the downloaded archive behind.
        EXPECT_EQ(listTree(writable_), (Names{"out", ZKAssetsManager::kTemporaryArchiveName}));
    }
}

TEST_F(AssetsManagerTest, AMissingArchiveOrARefusedConnectionFailsWithThree) {
    const std::vector<std::string> urls = {
        server_.url("/missing.zip"),
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/pack.zip",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const int threads = threadCount();
        delegate_ = RecordingDelegate();
        // The curtain destroys the manager from inside the error report.
        delegate_.destroyOnEnd = true;
        // The returned pointer is not kept, because the manager is gone by the time the run ends.
        begin(url);
        ASSERT_TRUE(runUntilEnded());
        EXPECT_EQ(delegate_.calls.back(), "error 3");
        EXPECT_FALSE(versionRecorded());
        EXPECT_EQ(threadCount(), threads);
    }
}

TEST_F(AssetsManagerTest, AUrlWithoutAZipArchiveStartsNothing) {
    const int threads = threadCount();
    for (const std::string& url : {std::string(), server_.url("/pack.rar"), server_.url("/pack")}) {
        SCOPED_TRACE(url);
        ZKAssetsManager* manager = begin(url);
        EXPECT_FALSE(orv::Director::getInstance()->getScheduler()->isScheduled(
            orv_schedule_selector(ZKAssetsManager::update), manager));
        EXPECT_EQ(threadCount(), threads);
        orv::Director::getInstance()->runFrames(10);
        EXPECT_TRUE(delegate_.calls.empty());
        EXPECT_EQ(server_.requests(), 0);
        EXPECT_FALSE(std::filesystem::exists(temporaryArchive()));
    }
}

TEST_F(AssetsManagerTest, EndingASlowDownloadLeavesNoThreadAndHandlesNothingAfterwards) {
    // Stopping comes first and destroying second. The first pass ends with the delegate destroying
    // the manager, so the second starts with a new one.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "stopped");
        delegate_ = RecordingDelegate();
        const int threads = threadCount();
        ZKAssetsManager* manager = begin(server_.url("/slow.zip"));
        // A fraction above zero proves that bytes have arrived, so the worker is in the middle of
        // the transfer when it is ended.
        ASSERT_TRUE(runFramesUntil(
            [this] { return !delegate_.fractions.empty() && delegate_.fractions.back() > 0; }));

        auto started = std::chrono::steady_clock::now();
        if (destroy) {
            ZKAssetsManager::destroyInstance();
        } else {
            manager->stopDownloadFile();
        }
        // The server sends 512 bytes at most every 10 ms, so the full 10 MiB would take over 200
        // seconds. An end within 5 means the transfer was cut short.
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        EXPECT_LT(took.count(), 5.0) << "the worker must end promptly";
        EXPECT_EQ(threadCount(), threads);
        EXPECT_LT(server_.slowBytesSent(), ArchiveServer::kSlowSize);

        const std::size_t heard = delegate_.calls.size();
        orv::Director::getInstance()->runFrames(30);
        EXPECT_EQ(delegate_.calls.size(), heard);
        // The pointer is dead after destroyInstance, and the first pass has already recorded
        // version 3, so the checks below fit the stopped pass alone.
        if (destroy)
            continue;

        EXPECT_FALSE(std::filesystem::exists(temporaryArchive()));
        EXPECT_EQ(manager->getPendingMessageCount(), 0u);
        EXPECT_FALSE(manager->getDownFileFinish());
        EXPECT_FALSE(versionRecorded());

        // Coming back from the background starts the download again.
        server_.serve("/pack.zip", zip({{"img/", ""}, {"img/a.png", "A"}}));
        // Success will destroy the manager, so the pointer must not be used after the run below.
        delegate_.destroyOnEnd = true;
        manager->beginDownloadFile(server_.url("/pack.zip"), 3);
        ASSERT_TRUE(runUntilEnded());
        EXPECT_EQ(delegate_.calls.back(), "update_success");
        EXPECT_EQ(orv::UserDefault::getInstance()->getIntegerForKey(kVersionKey), 3);
        EXPECT_EQ(threadCount(), threads);
    }
}

TEST_F(AssetsManagerTest, HandlesTheNewestWaitingMessageFirstAndNothingOnceStopped) {
    ZKAssetsManager* manager = ZKAssetsManager::getInstance();
    manager->setDelegate(&delegate_);
    // Messages are posted by hand and update() is called directly, so no worker or server timing
    // affects the order.
    manager->sendNotiMessage(ZKAssetsManager::kMessageDownloadBegin);
    manager->sendNotiMessage(ZKAssetsManager::kMessageDownloadProgress, 0.25);
    manager->sendNotiMessage(ZKAssetsManager::kMessageDownloadProgress, 0.5);
    ASSERT_EQ(manager->getPendingMessageCount(), 3u);
    // Three messages take three calls, newest first: 0.5, 0.25, then the begin. The fourth call
    // finds an empty queue and must report nothing.
    for (int frame = 0; frame < 4; ++frame)
        manager->update(1.0f / 60.0f);
    EXPECT_EQ(delegate_.calls, (Names{"progress", "progress", "download_Begin"}));
    EXPECT_EQ(delegate_.fractions, (std::vector<float>{0.5f, 0.25f}));

    // An error handled first discards what waits behind it; later messages are dropped.
    manager->sendNotiMessage(ZKAssetsManager::kMessageDownloadEnd);
    manager->sendNotiMessage(ZKAssetsManager::kMessageUncompressFailed);
    manager->update(1.0f / 60.0f);
    manager->sendNotiMessage(ZKAssetsManager::kMessageDownloadBegin);
    manager->update(1.0f / 60.0f);
    EXPECT_EQ(delegate_.calls.back(), "error 6");
    EXPECT_EQ(delegate_.count("download_end"), 0);
    EXPECT_EQ(manager->getPendingMessageCount(), 0u);

    // A manager serves one update.
    manager->beginDownloadFile(server_.url("/pack.zip"), 1);
    EXPECT_EQ(server_.requests(), 0);
}

}  // namespace
