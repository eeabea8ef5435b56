// Entry names of a downloaded archive: a name the unpacker accepts never
// leads out of the destination folder.

#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "NetworkManager/ArchiveUnpacker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name = fuzz::textOf(data, size);
    if (!ArchiveUnpacker::isSafeEntryName(name))
        return 0;
    const std::filesystem::path entry(name);
    if (entry.is_absolute() || name.find('\0') != std::string::npos)
        std::abort();
    for (const auto& part : entry) {
        if (part == "..")
            std::abort();
    }
    const std::filesystem::path target =
        (std::filesystem::path("/dest") / entry).lexically_normal();
    if (target.string().rfind("/dest", 0) != 0)
        std::abort();
    return 0;
}
