/*
 * Creates a uniquely named folder on construction, hands out paths inside it and deletes it on
 * destruction, so it must outlive whatever still uses those paths.
 */
#pragma once

// TestFolder: a temporary folder removed with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-reliability-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable copy with its own
        // terminator.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = buffer.data();
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
