/*
 * Gives the engine its file access: finding files through a list of search folders, reading them
 * whole, writing them atomically and supplying a writable folder. Relative names given to the read
 * and existence methods go through fullPathForFilename, while writing and removing take the path
 * as given. A write goes to a temporary file that is then renamed over the target, so a reader
 * finds either the old contents or the new. The instance, the writes and the writable path each
 * have their own mutex; the search paths have none, so set them before other threads look files
 * up.
 */
#include "orv/services/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "orv/base/Log.h"
#include "orv/services/AppFolders.h"

namespace orv {

namespace {

std::mutex instanceMutex;
FileUtils* instance = nullptr;

// One write at a time: two writers of one file would share its temporary.
std::mutex writeMutex;
// Lives outside the instance, so destroyInstance leaves it set. It is guarded by writeMutex.
FileUtils::WriteInterruptHook writeInterruptHook;

// An empty path stays empty: as "/" it would turn a lookup in the working directory into one at
// the root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "/a/b.txt" gives "/a", a bare "b.txt" gives "." and "/b.txt" gives "/", so the result can always
// be opened as a folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than it was offered, so the loop goes on from where it stopped: if
// 4096 of 10000 bytes are taken, 5904 are left for the next round. A call interrupted by a signal
// is repeated. On failure some bytes may already be in the file.
bool writeAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable. Some file systems refuse to sync a
// folder; the data is already safe then, so that is no failure.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fsync(fd) != 0)
        ORV_LOG_DEBUG("fsync of folder %s: %s", folder.c_str(), strerror(errno));
    ::close(fd);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance)
        instance = new FileUtils();
    return instance;
}

// Pointers handed out by getInstance dangle after this. The next getInstance builds a fresh object
// without the old search paths.
void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

// The hook runs while writeMutex is held, so it must not call this method or writeStringToFile;
// either would lock the same mutex again.
void FileUtils::setWriteInterruptHook(WriteInterruptHook hook) {
    std::lock_guard<std::mutex> lock(writeMutex);
    writeInterruptHook = std::move(hook);
}

// --- search paths --------------------------------------------------------------

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths)
        searchPaths_.push_back(withTrailingSlash(path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string normalized = withTrailingSlash(path);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), normalized);
    } else {
        searchPaths_.push_back(normalized);
    }
}

// The first search folder that holds the name wins, so the order of the list is a priority.
// Folders match as well as files, which isDirectoryExist relies on. When nothing matches the name
// comes back unchanged, so a returned path is no proof that the file exists.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || isAbsolutePath(filename))
        return filename;
    for (const std::string& folder : searchPaths_) {
        std::string candidate = folder + filename;
        if (pathExists(candidate))
            return candidate;
    }
    return filename;
}

std::string FileUtils::fullPathFromRelativeFile(const std::string& filename,
                                                const std::string& relativeFile) const {
    if (filename.empty() || isAbsolutePath(filename))
        return filename;
    const std::size_t slash = relativeFile.find_last_of('/');
    if (slash == std::string::npos)
        return fullPathForFilename(filename);
    // The slash is kept: "page.png" beside "ui/atlas.plist" becomes "ui/page.png". The result is
    // not checked for existence.
    return relativeFile.substr(0, slash + 1) + filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    if (filename.empty())
        return false;
    struct stat info {};
    return ::stat(fullPathForFilename(filename).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return !path.empty() && isDirectory(fullPathForFilename(path));
}

bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

// --- reading and writing ---------------------------------------------------------

bool FileUtils::getContents(const std::string& filename, std::string* contents) const {
    if (!ORV_CHECK(contents != nullptr, "getContents needs somewhere to put the contents"))
        return false;
    contents->clear();
    if (filename.empty())
        return false;
    const std::string path = fullPathForFilename(filename);
    struct stat info {};
    // Only regular files are read: fopen can succeed on a folder, and opening a pipe could block.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[8192];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        contents->append(buffer, got);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart. Text
    // read before an error is dropped, so the caller gets the whole file or an empty string.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        contents->clear();
    return !failed;
}

// A missing, unreadable or empty file all give an empty string; use getContents where the
// difference matters.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    getContents(filename, &contents);
    return contents;
}

bool FileUtils::writeStringToFile(const std::string& contents, const std::string& fullPath) const {
    if (!ORV_CHECK(!fullPath.empty(), "writing a file without a path"))
        return false;
    std::lock_guard<std::mutex> lock(writeMutex);
    // The temporary sits in the target's own folder because rename cannot cross file systems.
    // O_TRUNC below empties one left by an earlier write.
    const std::string temporary = fullPath + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        ORV_LOG_ERROR("cannot write %s: %s", temporary.c_str(), strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // an incomplete file.
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // Taken before close, which can change errno, so a failed write or fsync is logged with its
    // own reason.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ORV_LOG_ERROR("cannot write %s: %s", temporary.c_str(), strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    // A hook that returns false ends the write just before the rename: the target keeps its old
    // contents and the temporary stays on disk.
    if (writeInterruptHook && !writeInterruptHook(temporary))
        return false;
    if (::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        ORV_LOG_ERROR("cannot replace %s: %s", fullPath.c_str(), strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(fullPath));
    return true;
}

bool FileUtils::createDirectories(const std::string& path) const {
    if (path.empty())
        return false;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The error code only keeps the call from throwing. The answer comes from looking again, so a
    // folder that already existed counts as success.
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    if (fullPath.empty())
        return false;
    return ::unlink(fullPath.c_str()) == 0;
}

// --- writable path ---------------------------------------------------------------

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(writablePathMutex_);
    explicitWritablePath_ = path;
    // Drops the cached result, so the next getWritablePath works it out anew. An empty path goes
    // back to userDataFolder.
    writablePath_.clear();
}

// Works the path out once and caches it with a trailing slash, so callers can append a file name
// directly. The path is returned even when the folder could not be created; that shows up only in
// the log and in later writes.
std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(writablePathMutex_);
    if (writablePath_.empty()) {
        writablePath_ = withTrailingSlash(explicitWritablePath_.empty() ? userDataFolder()
                                                                        : explicitWritablePath_);
    }
    // Asked for again each time: a test or the player may have removed it.
    if (!isDirectory(writablePath_) && !createDirectories(writablePath_)) {
        ORV_LOG_ERROR("cannot create the writable folder %s", writablePath_.c_str());
    }
    return writablePath_;
}

}  // namespace orv
