/*
 * Unpacks a zip archive through minizip in two passes over its entries. The first pass only reads
 * the entry headers and refuses bad names, links and excessive totals; the second creates folders
 * and writes files, resolving each location on disk before using it. Both passes read headers
 * through readEntry, and the steps report trouble through fail, whose false result travels up to
 * unpack. Cancellation takes the same way up but is kept in its own flag, so unpack can tell it
 * from a failure.
 */
#include "NetworkManager/ArchiveUnpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Entry names longer than this are refused rather than cut short, which
// would unpack them under another name.
constexpr std::size_t kMaxNameLength = 512;
constexpr std::size_t kPieceSize = 8192;
// Zip "version made by" hosts whose external attributes carry a Unix mode.
constexpr unsigned long kHostUnix = 3;
constexpr unsigned long kHostMac = 19;
const char* const kPartSuffix = ".part";

std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        // Empty pieces are dropped, so "/a//b/" gives "a" and "b".
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool resolvePath(const std::string& path, std::string* resolved) {
    // Given a null buffer, realpath allocates the result with malloc, hence the free below. It
    // fails for a path that does not exist.
    char* real = realpath(path.c_str(), nullptr);
    if (!real)
        return false;
    *resolved = real;
    std::free(real);
    return true;
}

std::string parentOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped. A
        // signal's interruption is retried; a result of 0 counts as failure, which keeps the loop
        // from spinning.
        ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// One entry's header as both passes see it. The size is the one the archive declares, not a
// measured one.
struct ArchiveUnpacker::Entry {
    std::string name;
    bool isDirectory = false;
    bool isSymbolicLink = false;
    std::uint64_t size = 0;
};

ArchiveUnpacker::ArchiveUnpacker(std::string destination) : destination_(std::move(destination)) {
    // The trailing slash lets entry names be appended directly.
    if (destination_.empty() || destination_.back() != '/')
        destination_ += '/';
}

bool ArchiveUnpacker::isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    // The cast matters: isalpha is undefined for negative char values, which bytes above 0x7F can
    // be.
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') {
        return false;
    }
    // Whole components are compared, so "a..b" passes while "a/../b" is refused.
    std::vector<std::string> parts = pathComponents(name);
    return std::find(parts.begin(), parts.end(), "..") == parts.end();
}

ArchiveUnpacker::Result ArchiveUnpacker::unpack(const std::string& archivePath) {
    // The results of an earlier run are cleared, so one object can unpack several archives.
    error_.clear();
    cancelled_ = false;
    bytesWritten_ = 0;
    // The real path is taken once per run, and isInsideDestination compares against it.
    if (!resolvePath(destination_, &realDestination_)) {
        fail("解压目录不存在: " + destination_);
        return Result::Failed;
    }
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive) {
        fail("无法打开压缩包: " + archivePath);
        return Result::Failed;
    }
    unz_global_info64 global;
    bool ok = unzGetGlobalInfo64(archive, &global) == UNZ_OK;
    if (!ok)
        fail("无法读取压缩包信息");
    // Every entry is checked before the first byte is written, so a refused
    // archive leaves the folder as it was.
    ok = ok && checkEntries(archive, global.number_entry) &&
         unpackEntries(archive, global.number_entry);
    unzClose(archive);
    // Cancelling also leaves ok false, so it has to be tested first.
    if (cancelled_)
        return Result::Cancelled;
    return ok ? Result::Done : Result::Failed;
}

bool ArchiveUnpacker::checkEntries(void* archive, std::uint64_t entryCount) {
    if (entryCount > 0 && unzGoToFirstFile(archive) != UNZ_OK)
        return fail("无法读取第一个条目");
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < entryCount; ++i) {
        Entry entry;
        if (!readEntry(archive, &entry))
            return false;
        if (!isSafeEntryName(entry.name))
            return fail("不安全的条目名: " + entry.name);
        if (entry.isSymbolicLink)
            return fail("不接受符号链接条目: " + entry.name);
        // Subtracting avoids the overflow that total + size could reach with huge declared sizes.
        // The total never passes the limit, so the difference cannot wrap: with a limit of 100 and
        // a total of 70, 30 is accepted and 31 refused.
        if (entry.size > maxUnpackedSize_ - total)
            return fail("解压后的总大小超过上限");
        total += entry.size;
        // There is no next entry after the last one, and asking for it would return an error.
        if (i + 1 < entryCount && unzGoToNextFile(archive) != UNZ_OK) {
            return fail("无法移到下一个条目");
        }
    }
    return true;
}

bool ArchiveUnpacker::unpackEntries(void* archive, std::uint64_t entryCount) {
    // The checking pass left the archive at its last entry, so this one has to go back to the
    // start.
    if (entryCount > 0 && unzGoToFirstFile(archive) != UNZ_OK)
        return fail("无法读取第一个条目");
    for (std::uint64_t i = 0; i < entryCount; ++i) {
        if (stopRequested())
            return false;
        Entry entry;
        if (!readEntry(archive, &entry))
            return false;
        bool written =
            entry.isDirectory ? makeDirectory(entry.name) : writeFile(archive, entry.name);
        if (!written)
            return false;
        if (i + 1 < entryCount && unzGoToNextFile(archive) != UNZ_OK) {
            return fail("无法移到下一个条目");
        }
    }
    return true;
}

bool ArchiveUnpacker::readEntry(void* archive, Entry* entry) {
    unz_file_info64 info;
    char name[kMaxNameLength + 1];
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return fail("无法读取条目信息");
    }
    // The header gives the full name length even when the buffer received only part of the name,
    // so this test must come before the copy. Copying by length keeps embedded NUL bytes, which
    // isSafeEntryName then refuses.
    if (info.size_filename > kMaxNameLength)
        return fail("条目名过长");
    entry->name.assign(name, info.size_filename);
    entry->isDirectory = !entry->name.empty() && entry->name.back() == '/';
    // The high byte of the version names the host system and the high 16 bits of the attributes
    // hold the Unix mode. A version of 0x031E gives host 3, and attributes of 0xA1FF0000 give mode
    // 0120777, a symbolic link.
    unsigned long host = info.version >> 8;
    unsigned long mode = info.external_fa >> 16;
    entry->isSymbolicLink = (host == kHostUnix || host == kHostMac) && S_ISLNK(mode);
    entry->size = info.uncompressed_size;
    return true;
}

bool ArchiveUnpacker::makeDirectory(const std::string& name) {
    std::string path = destination_ + name;
    // With the slash of "img/" left on, parentOf would return the new folder itself instead of the
    // one that holds it.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string resolved;
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        // The parent is resolved before mkdir, which would otherwise follow a link in it and
        // create the folder elsewhere.
        if (!resolvePath(parentOf(path), &resolved) || !isInsideDestination(resolved)) {
            return fail("目录不在解压目录之内: " + name);
        }
        // EEXIST is let through to the resolve below. A dangling link ends up here too: stat
        // fails, mkdir reports EEXIST, and resolving it then fails.
        if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
            return fail("无法创建目录: " + name);
    } else if (!S_ISDIR(status.st_mode)) {
        return fail("同名文件已存在, 无法创建目录: " + name);
    }
    // An existing folder may be a link that leads elsewhere.
    if (!resolvePath(path, &resolved) || !isInsideDestination(resolved)) {
        return fail("目录不在解压目录之内: " + name);
    }
    return true;
}

bool ArchiveUnpacker::writeFile(void* archive, const std::string& name) {
    std::string path = destination_ + name;
    std::string folder;
    if (!resolvePath(parentOf(path), &folder))
        return fail("文件所在目录不存在: " + name);
    if (!isInsideDestination(folder))
        return fail("文件不在解压目录之内: " + name);
    // Building the target on the resolved folder means the path used from here on is the one that
    // was checked.
    std::string target = folder + "/" + path.substr(path.find_last_of('/') + 1);
    // The temporary file shares the target's folder, so the rename stays within one file system
    // and replaces an old file in a single step.
    std::string part = target + kPartSuffix;

    // A leftover from an interrupted unpack is replaced, never followed.
    unlink(part.c_str());
    // O_EXCL refuses a file that has reappeared since the unlink, and O_NOFOLLOW refuses a link.
    int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail("无法创建文件: " + name);
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        close(fd);
        unlink(part.c_str());
        return fail("无法打开条目: " + name);
    }
    bool copied = copyEntryTo(archive, fd);
    // Closing the entry checks its CRC: a damaged entry is not installed.
    bool checked = unzCloseCurrentFile(archive) == UNZ_OK;
    // Closing can report a delayed write error, so its result counts. Entry and descriptor are
    // both closed before any result is judged, so a failed copy leaks neither.
    bool closed = close(fd) == 0;
    bool installed = false;
    if (!copied) {
        // copyEntryTo recorded why.
    } else if (!checked) {
        fail("条目校验失败: " + name);
    } else if (!closed) {
        fail("写入文件失败: " + name);
    } else if (rename(part.c_str(), target.c_str()) != 0) {
        fail("无法替换文件: " + name);
    } else {
        installed = true;
    }
    // This covers each failure above, cancelling included.
    if (!installed)
        unlink(part.c_str());
    return installed;
}

bool ArchiveUnpacker::copyEntryTo(void* archive, int fd) {
    char piece[kPieceSize];
    for (;;) {
        // Asked before each piece of at most 8192 bytes, so a large file can be abandoned midway.
        if (stopRequested())
            return false;
        int count = unzReadCurrentFile(archive, piece, sizeof piece);
        if (count < 0)
            return fail("读取条目出错");
        if (count == 0)
            return true;
        std::uint64_t size = static_cast<std::uint64_t>(count);
        // The sizes were checked up front; this guards against an entry that
        // holds more than it declares.
        if (size > maxUnpackedSize_ - bytesWritten_)
            return fail("解压后的总大小超过上限");
        // The count runs over the whole archive, not per file, and never exceeds the limit, so the
        // subtraction above cannot wrap.
        bytesWritten_ += size;
        if (!writeAll(fd, piece, static_cast<std::size_t>(count)))
            return fail("写入文件失败");
    }
}

bool ArchiveUnpacker::isInsideDestination(const std::string& path) const {
    std::vector<std::string> root = pathComponents(realDestination_);
    std::vector<std::string> parts = pathComponents(path);
    // Comparing components keeps "/data/apple" out of "/data/app", which a plain text prefix would
    // let in. The size test comes first so that equal does not read past the shorter list.
    return parts.size() >= root.size() && std::equal(root.begin(), root.end(), parts.begin());
}

bool ArchiveUnpacker::fail(const std::string& reason) {
    // The first reason stays until the next unpack clears it. The constant false lets callers
    // write "return fail(...)".
    if (error_.empty())
        error_ = reason;
    return false;
}

bool ArchiveUnpacker::stopRequested() {
    // Once set, the flag stays set for the run and the callback is not asked again. An empty
    // callback is tested first because calling one throws.
    if (!cancelled_ && shouldStop_ && shouldStop_()) {
        cancelled_ = true;
        error_ = "解压已取消";
    }
    return cancelled_;
}
