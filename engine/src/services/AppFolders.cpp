/*
 * Finds where the program writes its data and where its installed data lies, giving found folders
 * a trailing slash so that callers can append a name directly. The writable folder comes from the
 * first usable source in a fixed order, ending in one that needs no environment; the data folder
 * is derived from the place of the running executable.
 */
#include "orv/services/AppFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace orv {

namespace {

std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string userDataFolder() {
    const char* override = std::getenv("ORV_WRITABLE_PATH");
    if (override && *override)
        return withTrailingSlash(override);
    // The data-home variable only counts when absolute, as its own rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return withTrailingSlash(dataHome) + "orvane/";
    const char* home = std::getenv("HOME");
    // Without HOME the user database is asked; the user's number in the last fallback keeps the
    // folders of different users apart.
    if (!home || !*home) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : nullptr;
    }
    if (home && *home)
        return withTrailingSlash(home) + ".local/share/orvane/";
    return "/tmp/orvane-" + std::to_string(::getuid()) + "/";
}

std::string executableFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || program.empty())
        return {};
    return withTrailingSlash(program.parent_path().string());
}

std::string installedDataFolder() {
    const std::string programFolder = executableFolder();
    if (programFolder.empty())
        return {};
    std::error_code failed;
    // A program in /usr/bin leads to a folder under /usr/share; the weak form also accepts a path
    // that does not exist, which the check below then turns down.
    const std::filesystem::path share = std::filesystem::weakly_canonical(
        std::filesystem::path(programFolder) / ".." / "share" / "orvane", failed);
    if (failed || !exists(share.string()))
        return {};
    return withTrailingSlash(share.string());
}

std::string installedOrBuildPath(const std::string& relative, const std::string& buildPath) {
    const std::string installed = installedDataFolder();
    if (!installed.empty() && exists(installed + relative))
        return installed + relative;
    return buildPath;
}

}  // namespace orv
