/*
 * Keeps a map of names to secrets in a JSON file and holds none of it in memory between calls.
 * Loading reads the whole map and picks one entry; saving and removing read it, change one entry
 * and write the whole map back, so a failed read ends the call before anything is written.
 * Descriptors are owned by a small guard type, which lets the many early returns close them.
 */
#include "UserManager/FileCredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include <json/json.h>

#include "orv/base/Log.h"

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Copying is deleted because two owners would close the same descriptor number twice, and by then
// the number may belong to another file. A negative number from a failed open is kept but not
// closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Appends blocks until read() reports the end with 0: a 5000-byte file typically arrives as 4096
// bytes, then 904, then 0. After a failure `contents` may hold a part of the file, so the caller
// must drop it.
bool readWhole(int fd, std::string* contents) {
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents->append(buffer, static_cast<std::size_t>(got));
    }
}

bool writeWhole(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        // write() may take fewer bytes than offered, so each round goes on from `done`; a call
        // interrupted by a signal is repeated.
        ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// "a/b.json" gives "a", "/b.json" gives "/" and a bare "b.json" gives ".".
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename changes the folder's entry, so the folder is synced too for the new name to outlast a
// power loss. A failure here is ignored, as the new file is already in place.
void syncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

}  // namespace

FileCredentialStore::FileCredentialStore(std::string path) : path_(std::move(path)) {}

std::string FileCredentialStore::loadSecret(const std::string& name) const {
    std::map<std::string, std::string> secrets;
    if (!readAll(&secrets))
        return std::string();
    auto it = secrets.find(name);
    return it == secrets.end() ? std::string() : it->second;
}

bool FileCredentialStore::saveSecret(const std::string& name, const std::string& value) {
    std::map<std::string, std::string> secrets;
    // An unreadable file is not overwritten: that would lose the secrets it
    // may still hold for another name.
    if (!readAll(&secrets))
        return false;
    secrets[name] = value;
    return writeAll(secrets);
}

bool FileCredentialStore::removeSecret(const std::string& name) {
    std::map<std::string, std::string> secrets;
    if (!readAll(&secrets))
        return false;
    // When the name was absent the goal is already met, so the file is not rewritten.
    if (secrets.erase(name) == 0)
        return true;
    return writeAll(secrets);
}

bool FileCredentialStore::readAll(std::map<std::string, std::string>* secrets) const {
    // With O_NOFOLLOW a link as the last part of the path fails with an error other than ENOENT,
    // so it counts as a failure and not as an empty store.
    FileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT)
            return true;
        ORV_LOG_ERROR("凭据文件无法打开: %s", path_.c_str());
        return false;
    }
    struct stat info {};
    // Checks the open descriptor, not the path, so the file examined is the very one read below.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        ORV_LOG_ERROR("凭据文件不是普通文件: %s", path_.c_str());
        return false;
    }
    // Mode 0644, for example, leaves 0044 under this mask and is narrowed; 0600 leaves 0 and skips
    // the fchmod.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd.get(), kOwnerOnly) != 0) {
        ORV_LOG_ERROR("凭据文件的权限无法收紧: %s", path_.c_str());
        return false;
    }
    std::string contents;
    if (!readWhole(fd.get(), &contents))
        return false;
    // Empty text is not valid JSON, so without this an empty file would be reported as damaged.
    if (contents.empty())
        return true;

    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(contents.data(), contents.data() + contents.size(), &root, &errors) ||
        !root.isObject()) {
        ORV_LOG_ERROR("凭据文件已损坏: %s", path_.c_str());
        return false;
    }
    for (const std::string& key : root.getMemberNames()) {
        if (root[key].isString())
            (*secrets)[key] = root[key].asString();
    }
    return true;
}

bool FileCredentialStore::writeAll(const std::map<std::string, std::string>& secrets) const {
    Json::Value root(Json::objectValue);
    for (const auto& entry : secrets)
        root[entry.first] = entry.second;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string contents = Json::writeString(builder, root);

    // mkstemp makes the file with mode 0600, so the secret is never readable
    // by others, not even for a moment.
    std::string pattern = path_ + ".XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer;
    // the rename and the unlink below use that name.
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    FileDescriptor fd(::mkstemp(tempName.data()));
    if (!fd.valid()) {
        ORV_LOG_ERROR("凭据文件无法写入: %s", path_.c_str());
        return false;
    }
    // The sync has to come before the rename; otherwise a crash could leave the final name on a
    // file whose data never reached the disk.
    bool written = ::fchmod(fd.get(), kOwnerOnly) == 0 && writeWhole(fd.get(), contents) &&
                   ::fsync(fd.get()) == 0;
    if (!written || std::rename(tempName.data(), path_.c_str()) != 0) {
        ::unlink(tempName.data());
        ORV_LOG_ERROR("凭据文件无法写入: %s", path_.c_str());
        return false;
    }
    syncFolder(folderOf(path_));
    return true;
}
