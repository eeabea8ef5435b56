/*
 * Keeps one lazily made scratch folder per process and swaps the engine's log sink and assert
 * handler for empty ones.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>

#include "orv/base/Log.h"

namespace fuzz {

namespace {

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real name.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    // Exit handlers run in reverse order, so one registered after this still finds the folder.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder(), ignored);
    });
    return pattern + "/";
}

}  // namespace

const std::string& scratchFolder() {
    // Never freed: the removal at exit still reads it.
    static const std::string* folder = new std::string(makeFolder());
    return *folder;
}

void silenceLog() {
    orv::setLogSink([](orv::LogLevel, const std::string&) {});
}

void tolerateAssertions() {
    orv::setAssertHandler([](const std::string&) {});
}

}  // namespace fuzz
