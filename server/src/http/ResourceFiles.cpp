/*
 * Checks a name taken from a URL, joins it to the folder and reads the whole file into memory. It
 * works without exceptions for expected failures: a refused name, a missing file and a failed open
 * all come back as false.
 */
#include "http/ResourceFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace gameserver {

namespace fs = std::filesystem;

namespace {

bool safeName(const std::string& name) {
    if (name.empty() || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t end = name.find('/', start);
        // Walks the name part by part: "packs/a.zip" gives "packs", then "a.zip". A leading slash
        // gives an empty first part and is refused, which matters because joining an absolute path
        // would replace the folder.
        std::string part = name.substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
}

bool endsWith(const std::string& text, const char* suffix) {
    std::string tail(suffix);
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool ResourceFiles::usableFolder(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

bool ResourceFiles::read(const std::string& folder, const std::string& name,
                         std::string& contents) {
    if (!safeName(name)) {
        return false;
    }
    fs::path path = fs::path(folder) / name;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return false;
    }
    // Binary mode keeps line-ending translation from altering archives.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

std::string ResourceFiles::contentType(const std::string& name) {
    if (endsWith(name, ".zip")) {
        return "application/zip";
    }
    if (endsWith(name, ".json")) {
        return "application/json";
    }
    // The match is case-sensitive, so "A.ZIP" ends up here.
    return "application/octet-stream";
}

}  // namespace gameserver
