#include "DataFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

#include "orv/services/AppFolders.h"

namespace data_folder {

std::string userDataDirectory() {
    // The one rule every program follows; the window's folder has no
    // trailing separator.
    std::string folder = orv::userDataFolder();
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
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
