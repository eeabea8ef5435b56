// The resource updater against the tools a user would pick instead: one
// archive of 500 files (50 MB that does not compress, like art) served from
// loopback, downloaded and unpacked into an empty folder.
//   BM_UpdaterDownloadAndUnpack  beginDownloadFile() until the update succeeded
//   BM_CurlThenUnzip             `curl -o` then `unzip -o` of the same archive
// Run: orvane-bench --benchmark_filter='Updater|CurlThenUnzip'
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameServices.h"
#include "NetworkManager/ZKAssetsManager.h"
#include "orv/director/Director.h"
#include "orv/services/FileUtils.h"
#include "orv/services/UserDefault.h"

namespace {

// Ten folders of fifty files at 104,400 bytes each come to 500 files and 52,200,000 bytes of
// content, before the zip's own headers.
constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 50;
constexpr std::size_t kFileSize = 100 * 1024 + 2000;

// A congruential generator rather than a random device: the same seed gives the same bytes, so
// each run of the program packs the same contents. The unsigned arithmetic wraps on purpose, and
// seed 0 still starts from state 1.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly. The
        // lowest byte would cycle every 256 steps, and deflate would shrink the files that are
        // meant not to compress.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// A name ending in a slash with empty data makes a folder entry. Data is deflated even though it
// gains nothing, so the unpacking side still has to inflate it.
void addEntry(zipFile zip, const std::string& name, const std::string& data) {
    zip_fileinfo info{};
    zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size()));
    zipCloseFileInZip(zip);
}

// The archive, the scratch folder and the server, made once for both runs.
class Fixture {
public:
    // Built on the first call and destroyed at program exit. Both benchmarks call this before
    // their loops, which keeps packing and server start out of the measured times.
    static Fixture& get() {
        static Fixture fixture;
        return fixture;
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pack.zip"; }
    std::size_t archiveSize() const { return archive_.size(); }

    // An empty folder for one run.
    std::string freshFolder() const {
        // Removing a folder that does not exist is no error, so the first run needs no special
        // case.
        std::filesystem::remove_all(scratch_ + "run");
        std::filesystem::create_directories(scratch_ + "run");
        // The trailing slash matters: callers append file names directly.
        return scratch_ + "run/";
    }

private:
    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orv-updater-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
        scratch_ = std::string(::mkdtemp(pattern.data())) + "/";
        // The archive is complete in memory before the server thread exists; the handler then only
        // reads it, so no lock is needed.
        buildArchive(scratch_ + "pack.zip");
        server_.Get("/pack.zip", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                archive_.size(), "application/zip",
                [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Hands out at most 1 MiB per call. The server calls again with the advanced
                    // offset until the full size is sent, about 50 calls for this archive.
                    return sink.write(archive_.data() + offset,
                                      std::min<std::size_t>(length, 1 << 20));
                });
        });
        // Binding happens before the thread starts, so the port the system picked is known by the
        // time url() is used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Fixture() {
        // Stopping makes the listening call return; without it the join would wait forever. The
        // thread must end before the members it uses are destroyed.
        server_.stop();
        thread_.join();
        std::filesystem::remove_all(scratch_);
    }

    void buildArchive(const std::string& path) {
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        addEntry(zip, "GameImage/", "");
        for (int folder = 0; folder < kFolders; ++folder) {
            const std::string name = "GameImage/part" + std::to_string(folder) + "/";
            addEntry(zip, name, "");
            for (int file = 0; file < kFilesPerFolder; ++file) {
                // Gives each file its own seed from 0 to 499, for example folder 3, file 7 gives
                // 157, so files differ from one another.
                const unsigned seed = static_cast<unsigned>(folder * kFilesPerFolder + file);
                addEntry(zip, name + "art" + std::to_string(file) + ".png",
                         randomBytes(kFileSize, seed));
            }
        }
        // Closing writes the zip's central directory, so the file can be read back only after
        // this.
        zipClose(zip, nullptr);
        std::ifstream in(path, std::ios::binary);
        archive_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string scratch_;
    std::string archive_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

class EndDelegate : public ZKAssetsManagerDelegate {
public:
    // Both outcomes set ended, which is what stops the benchmark's frame loop; succeeded tells
    // them apart afterwards.
    void assetsManager_update_success() override { succeeded = ended = true; }
    void assetsManager_error(int) override { ended = true; }
    bool ended = false;
    bool succeeded = false;
};

void BM_UpdaterDownloadAndUnpack(benchmark::State& state) {
    Fixture& fixture = Fixture::get();
    for (auto _ : state) {
        orv::FileUtils::getInstance()->setWritablePath(fixture.freshFolder());
        ZKAssetsManager* manager = ZKAssetsManager::getInstance();
        EndDelegate delegate;
        manager->setDelegate(&delegate);
        auto started = std::chrono::steady_clock::now();
        manager->beginDownloadFile(fixture.url(), 1);
        // Frames as fast as they come: the one-second pause before the
        // completion steps passes in a few microseconds of frames.
        while (!delegate.ended) {
            // The step is a fixed 1/60 s whatever the real time, so one second of game time takes
            // about 60 calls.
            orv::Director::getInstance()->mainLoop(1.0f / 60.0f);
            std::this_thread::yield();
        }
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(took.count());
        if (!delegate.succeeded)
            state.SkipWithError("the update failed");
        // The singletons go after the clock has stopped and while the local delegate still exists,
        // so the next iteration starts with new ones.
        ZKAssetsManager::destroyInstance();
        orv::UserDefault::destroyInstance();
    }
    GameServices::shutdown();
    // Counts the archive's size, not the unpacked size, as the curl case does, so the two rates
    // compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fixture.archiveSize()));
}
BENCHMARK(BM_UpdaterDownloadAndUnpack)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_CurlThenUnzip(benchmark::State& state) {
    Fixture& fixture = Fixture::get();
    for (auto _ : state) {
        const std::string folder = fixture.freshFolder();
        // With -f an HTTP error makes curl fail, so unzip is skipped and the status is not zero.
        // The -o of unzip overwrites without asking.
        const std::string command = "curl -s -f -o " + folder + "pack.zip " + fixture.url() +
                                    " && unzip -q -o " + folder + "pack.zip -d " + folder + "out";
        auto started = std::chrono::steady_clock::now();
        int status = std::system(command.c_str());
        // The time includes starting the shell and both tools.
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(took.count());
        if (status != 0)
            state.SkipWithError("curl or unzip failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fixture.archiveSize()));
}
BENCHMARK(BM_CurlThenUnzip)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
