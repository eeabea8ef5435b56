#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

// Unpacks a zip archive that came from outside into one destination folder.
// Invariants:
// - Nothing is ever written outside the destination folder. Every entry name
//   is checked before the first byte is written (see isSafeEntryName), symbolic
//   link entries are refused, and each target's folder, resolved on disk, must
//   lie inside the destination, compared by whole path components.
// - An archive whose entries add up to more than the size limit is refused
//   before anything is written.
// - Folders come only from directory entries ("img/"), which must precede the
//   files inside them; a file whose folder does not exist fails the unpack.
// - A file is written under a temporary name beside its target and renamed
//   into place once whole and its checksum verified, so an interrupted or
//   failed unpack never leaves a half-written file under its real name.
class ArchiveUnpacker {
public:
    enum class Result { Done, Failed, Cancelled };

    static constexpr std::uint64_t kDefaultMaxUnpackedSize = 512ull * 1024 * 1024;

    // `destination` must be an existing folder.
    explicit ArchiveUnpacker(std::string destination);

    // Largest total of unpacked bytes accepted from one archive.
    void setMaxUnpackedSize(std::uint64_t bytes) { maxUnpackedSize_ = bytes; }
    std::uint64_t getMaxUnpackedSize() const { return maxUnpackedSize_; }
    // Asked between entries and between pieces of a file; answering true
    // abandons the unpack (the file being written is removed).
    void setShouldStop(std::function<bool()> shouldStop) { shouldStop_ = std::move(shouldStop); }

    Result unpack(const std::string& archivePath);
    // Why the last unpack failed, for the log.
    const std::string& getError() const { return error_; }

    // False for a name that could reach outside the destination or means
    // something else on another system: empty, absolute, with a drive letter,
    // a backslash, a NUL byte or a ".." component.
    static bool isSafeEntryName(const std::string& name);

private:
    struct Entry;

    bool checkEntries(void* archive, std::uint64_t entryCount);
    bool unpackEntries(void* archive, std::uint64_t entryCount);
    bool readEntry(void* archive, Entry* entry);
    bool makeDirectory(const std::string& name);
    bool writeFile(void* archive, const std::string& name);
    bool copyEntryTo(void* archive, int fd);
    bool isInsideDestination(const std::string& path) const;
    bool fail(const std::string& reason);
    bool stopRequested();

    std::string destination_;
    std::string realDestination_;
    std::uint64_t maxUnpackedSize_ = kDefaultMaxUnpackedSize;
    std::uint64_t bytesWritten_ = 0;
    std::function<bool()> shouldStop_;
    bool cancelled_ = false;
    std::string error_;
};
