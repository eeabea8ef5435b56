/*
 * Gives the updater tests their surroundings: zip archives built entry by entry, folders that
 * clean up after themselves, a thread count, a loopback HTTP server and a delegate that records
 * what it hears. buildZip returns the archive's bytes, which a test hands to the server, and the
 * manager under test fetches them from its URL. The server answers on its own threads while the
 * test changes its data, so shared state sits behind a mutex or in atomics.
 */
#pragma once

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NetworkManager/ZKAssetsManager.h"

namespace updater_test {

// --- zip archives ---------------------------------------------------------

struct ZipEntry {
    std::string name;
    std::string data;
    // The data then holds the link's target instead of file contents.
    bool symbolicLink = false;
    // Stored without compression, so the test can find and damage the bytes.
    bool stored = false;
};

// Writes the entries, in order, to a zip file and returns its bytes.
inline std::string buildZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return "";
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        // Made on Unix, so the external attributes carry the file mode.
        const uLong madeByUnix = (3u << 8) | 20u;
        // The upper 16 bits are the Unix mode: 0120777 for a link, 0100644 for everything else.
        // Folder entries get the file mode too, so only the slash at the end of the name marks
        // them.
        info.external_fa = (entry.symbolicLink ? (0120000u | 0777u) : (0100000u | 0644u)) << 16;
        zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                entry.stored ? 0 : Z_DEFLATED,
                                entry.stored ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, 0, 0);
        zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's directory, so the bytes can be read back only afterwards.
    zipClose(zip, nullptr);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bytes that do not compress, like the art an archive carries.
inline std::string randomBytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits are poor: with an odd factor and an odd addend
        // the lowest bit simply alternates.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// --- folders and files ------------------------------------------------------

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes. path() ends with '/'.
class TemporaryFolder {
public:
    // mkdtemp replaces the X characters in place. If it fails, path_ stays empty and the
    // destructor removes nothing.
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orv-updater-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern + "/";
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike here.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the file can be read as soon as the
// function returns. Earlier contents are replaced.
inline void writeFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// Every name under the folder, relative to it, symbolic links not followed.
inline std::vector<std::string> listTree(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; it != end;
         it.increment(error)) {
        names.push_back(it->path().lexically_relative(folder).string());
    }
    // Directory order is unspecified, so sorting is what lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The names directly in the folder.
inline std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; it != end;
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// --- threads --------------------------------------------------------------

inline int threadCount() {
    // Linux keeps one entry per thread of the process in this folder; names with a leading dot are
    // the folder itself and its parent. The result is 0 when the folder cannot be opened.
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] != '.')
                ++count;
        }
        closedir(tasks);
    }
    return count;
}

// Polls in short steps until `done` or the deadline; true when done.
template <typename Condition>
bool waitFor(Condition done, double seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A loopback port nobody listens on.
inline int closedPort() {
    // Port 0 makes the system pick a free port, and getsockname tells which. The socket never
    // listens and is closed at once, so a connection is refused as long as no other program takes
    // the port.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// --- the archive server -------------------------------------------------------

// Serves archives from memory on a random loopback port. "/slow.zip" announces
// ten megabytes and trickles them out until the client leaves.
class ArchiveServer {
public:
    static constexpr std::size_t kSlowSize = 10 * 1024 * 1024;

    ArchiveServer() {
        // Registered before the catch-all route, because the server uses the first pattern that
        // matches.
        server_.Get("/slow.zip", [this](const httplib::Request&, httplib::Response& response) {
            ++requests_;
            response.set_content_provider(
                kSlowSize, "application/zip",
                [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                    // Returning false aborts the response. Without this check a transfer still
                    // running could hold up the server's shutdown for minutes.
                    if (closing_)
                        return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    std::string piece(512, 'z');
                    if (!sink.write(piece.data(), piece.size()))
                        return false;
                    slowBytesSent_ += piece.size();
                    return true;
                });
        });
        server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests_;
            // Handlers run on the server's threads while the test thread may be calling serve().
            std::lock_guard<std::mutex> lock(mutex_);
            auto found = files_.find(request.path);
            if (found == files_.end()) {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return;
            }
            response.set_content(found->second, "application/zip");
        });
        // Bound before the thread starts, so the port is known as soon as the constructor goes on.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The first answer shows the server and its thread pool are up.
        httplib::Client client("127.0.0.1", port_);
        // The path is not stored, so the answer is a 404, but a result counts as true once there
        // is a response at all. The counter is then reset to leave the probes out.
        waitFor([&] { return static_cast<bool>(client.Get("/ready")); }, 10);
        requests_ = 0;
    }
    ~ArchiveServer() {
        // The order matters: the flag ends a slow transfer, stop() ends the listening, and then
        // join() can return.
        closing_ = true;
        server_.stop();
        thread_.join();
    }
    ArchiveServer(const ArchiveServer&) = delete;
    ArchiveServer& operator=(const ArchiveServer&) = delete;

    void serve(const std::string& path, const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = bytes;
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }
    std::size_t slowBytesSent() const { return slowBytesSent_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::atomic<int> requests_{0};
    std::atomic<std::size_t> slowBytesSent_{0};
    std::atomic<bool> closing_{false};
};

// --- the delegate ---------------------------------------------------------------

// Writes down every call, in order. With destroyOnEnd it destroys the manager
// from inside the last call, as the loading curtain does.
class RecordingDelegate : public ZKAssetsManagerDelegate {
public:
    void assetsManager_download_Begin() override { calls.push_back("download_Begin"); }
    void assetsManager_download_end() override { calls.push_back("download_end"); }
    void assetsManager_uncompress_Begin() override { calls.push_back("uncompress_Begin"); }
    void assetsManager_uncompress_End() override { calls.push_back("uncompress_End"); }
    void assetsManager_update_success() override {
        // Recorded before the manager goes, so the test still sees how the update ended.
        calls.push_back("update_success");
        if (destroyOnEnd)
            ZKAssetsManager::destroyInstance();
    }
    void assetsManager_download_progress(float fraction) override {
        calls.push_back("progress");
        fractions.push_back(fraction);
    }
    void assetsManager_error(int code) override {
        calls.push_back("error " + std::to_string(code));
        if (destroyOnEnd)
            ZKAssetsManager::destroyInstance();
    }

    bool ended() const {
        // Looks at the last call alone. The rfind at position 0 tests for a prefix, so error 3 and
        // error 6 both match.
        return !calls.empty() &&
               (calls.back() == "update_success" || calls.back().rfind("error", 0) == 0);
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    std::vector<float> fractions;
    bool destroyOnEnd = false;
};

}  // namespace updater_test
