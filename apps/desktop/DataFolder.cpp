#include "DataFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace data_folder {

std::string userDataDirectory() {
    namespace fs = std::filesystem;
    // The XDG rules: a relative XDG_DATA_HOME is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "orvane").string();
    const char* home = std::getenv("HOME");
    if (home && *home)
        return (fs::path(home) / ".local" / "share" / "orvane").string();
    return std::string();
}

std::string makeFreshDirectory() {
    std::error_code failed;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(failed);
    if (failed)
        return std::string();
    std::string pattern = (temp / "orvane-drive-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace data_folder
