// Whole downloaded archives, unpacked into a fresh folder each run: whatever
// the bytes, nothing lands outside it.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "NetworkManager/ArchiveUnpacker.h"

namespace {

// Small enough that a run never fills the disk.
constexpr std::uint64_t kMaxUnpacked = 1024 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    const std::filesystem::path scratch(fuzz::scratchFolder());
    const std::filesystem::path box = scratch / "box";
    const std::filesystem::path destination = box / "out";
    const std::filesystem::path archive = box / "archive.zip";
    std::error_code ignored;
    std::filesystem::remove_all(box, ignored);
    std::filesystem::create_directories(destination);
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ArchiveUnpacker unpacker(destination.string());
    unpacker.setMaxUnpackedSize(kMaxUnpacked);
    static_cast<void>(unpacker.unpack(archive.string()));

    // Only the archive and the destination may be in the box afterwards.
    for (const auto& entry : std::filesystem::directory_iterator(box)) {
        if (entry.path() != archive && entry.path() != destination)
            std::abort();
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        if (entry.path() != box)
            std::abort();
    }
    std::filesystem::remove_all(box, ignored);
    return 0;
}
