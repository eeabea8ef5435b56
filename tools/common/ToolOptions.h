#pragma once

// The build-time tools take their settings as "--name value" pairs; an option
// outside the tool's table is refused so a typo in a build rule stops the build.

#include <cstring>
#include <initializer_list>
#include <string>

namespace tools {

struct ToolOption {
    const char* name;    // with the dashes, "--list"
    std::string* value;  // does not own the string
};

// Fills the named strings from argv. Returns false, with the option named in
// *error, on an option not in the table.
inline bool readOptions(int argc, char** argv, std::initializer_list<ToolOption> options,
                        std::string* error) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const ToolOption* match = nullptr;
        for (const ToolOption& option : options) {
            if (std::strcmp(argv[i], option.name) == 0)
                match = &option;
        }
        if (!match) {
            *error = std::string("unknown option ") + argv[i];
            return false;
        }
        *match->value = argv[i + 1];
    }
    return true;
}

}  // namespace tools
