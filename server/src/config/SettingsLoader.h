#pragma once

// SettingsLoader: the settings from defaults, config file, environment and command line.

#include <functional>
#include <string>
#include <vector>

#include "config/ServerSettings.h"

namespace gameserver {

// Reads the settings in rising precedence: built-in defaults, the config file
// (a JSON object; --config or ORVANE_CONFIG), the ORVANE_* environment
// variables, then the command line. The request key is deliberately not a
// command-line option, so that it never shows in a process list.
class SettingsLoader {
public:
    using Environment = std::function<const char*(const char*)>;

    struct Outcome {
        ServerSettings settings;
        bool showHelp = false;
        // Empty when the settings are usable.
        std::string error;
    };

    static Outcome load(const std::vector<std::string>& arguments, const Environment& environment);
    static std::string helpText();
};

}  // namespace gameserver
