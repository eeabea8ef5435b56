/*
 * Builds the server settings by laying several sources over one another and checking each value on
 * the way. Every source is first reduced to a key and a text, and apply() alone parses,
 * range-checks and stores it, so a setting obeys the same rules wherever it comes from. load()
 * runs the sources from weakest to strongest, each overwriting what the one before it stored. The
 * first error ends the run; its text travels up as a string, with an empty string meaning success,
 * and the caller must check it before using the settings.
 */
#include "config/SettingsLoader.h"

#include <json/json.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "orv/services/AppFolders.h"
#include "protocol/WireCipher.h"

namespace gameserver {

namespace {

// One setting, named the same way in the config file ("database"), the
// environment (ORVANE_DATABASE) and, when it has one, the command line
// (--database).
struct SettingName {
    // Must equal a key that apply() knows, since the environment and command-line loops pass it
    // there.
    const char* key;
    const char* environment;
    // Null when the setting has no command-line option.
    const char* option;
};

// A new setting needs a row here for the environment and command line, and a branch in apply().
// The config file does not use this table: its keys go straight to apply().
const SettingName kNames[] = {
    {"address", "ORVANE_ADDRESS", "--address"},
    {"port", "ORVANE_PORT", "--port"},
    {"database", "ORVANE_DATABASE", "--database"},
    {"content_dir", "ORVANE_CONTENT_DIR", "--content"},
    // The same variable the game reads its request key from.
    {"request_key", "ORV_REQUEST_KEY", nullptr},
    {"payment_mode", "ORVANE_PAYMENT_MODE", "--payment-mode"},
    {"public_url", "ORVANE_PUBLIC_URL", "--public-url"},
    {"resource_dir", "ORVANE_RESOURCE_DIR", "--resource-dir"},
    {"resource_base_url", "ORVANE_RESOURCE_BASE_URL", nullptr},
    {"threads", "ORVANE_THREADS", "--threads"},
    {"io_threads", "ORVANE_IO_THREADS", "--io-threads"},
    {"max_connections", "ORVANE_MAX_CONNECTIONS", "--max-connections"},
    {"request_timeout_ms", "ORVANE_REQUEST_TIMEOUT_MS", nullptr},
    {"idle_timeout_ms", "ORVANE_IDLE_TIMEOUT_MS", nullptr},
    {"max_body_bytes", "ORVANE_MAX_BODY_BYTES", nullptr},
    {"allow_device_resets", "ORVANE_ALLOW_DEVICE_RESETS", nullptr},
    {"day_offset_minutes", "ORVANE_DAY_OFFSET_MINUTES", nullptr},
    {"log_requests", "ORVANE_LOG_REQUESTS", nullptr},
};

// Accepts a decimal number only if the whole text is used and it lies within low and high, both
// included. On failure out is left unchanged.
bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll reports overflow through errno but does not reset it on success, so an old value
    // would make a good number look bad.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // end points at the first unread character: for "80x" that is the "x", so the text is refused
    // instead of being read as 80.
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Matches these exact lower-case words only, so "True" is refused. A JSON true arrives here as
// "true", and a JSON 1 as "1".
bool parseBool(const std::string& text, bool& out) {
    if (text == "1" || text == "true" || text == "yes" || text == "on") {
        out = true;
        return true;
    }
    if (text == "0" || text == "false" || text == "no" || text == "off") {
        out = false;
        return true;
    }
    return false;
}

// Applies one textual value; returns an error text or an empty one.
std::string apply(ServerSettings& s, const std::string& key, const std::string& value) {
    long long number = 0;
    bool flag = false;
    // Puts the refused value into the message, so it must not be used for a setting whose value is
    // secret.
    auto bad = [&](const char* expected) {
        return "setting \"" + key + "\" must be " + expected + ", not \"" + value + "\"";
    };
    if (key == "address") {
        if (value.empty()) {
            return bad("an address");
        }
        s.address = value;
    } else if (key == "port") {
        // Port 0 is allowed and lets the system choose; main() stores the port really bound once
        // the server has one.
        if (!parseInt(value, 0, 65535, number)) {
            return bad("a port number from 0 to 65535");
        }
        s.port = static_cast<int>(number);
    } else if (key == "database") {
        if (value.empty()) {
            return bad("a file path or a postgresql:// URL");
        }
        s.databasePath = value;
    } else if (key == "content_dir") {
        s.contentDir = value;
    } else if (key == "request_key") {
        if (!isUsableRequestKey(value)) {
            // Not shown: the key is a secret.
            return "setting \"request_key\" must be 7 printable ASCII characters, as the game's";
        }
        s.requestKey = value;
    } else if (key == "payment_mode") {
        if (value == "test") {
            s.paymentMode = PaymentMode::Test;
        } else if (value == "off") {
            s.paymentMode = PaymentMode::Off;
        } else {
            return bad("\"test\" or \"off\"");
        }
    } else if (key == "public_url") {
        s.publicUrl = value;
    } else if (key == "resource_dir") {
        s.resourceDir = value;
    } else if (key == "resource_base_url") {
        s.resourceBaseUrl = value;
    } else if (key == "threads") {
        if (!parseInt(value, 1, 1024, number)) {
            return bad("a thread count from 1 to 1024");
        }
        s.threads = static_cast<int>(number);
    } else if (key == "io_threads") {
        if (!parseInt(value, 1, 64, number)) {
            return bad("a thread count from 1 to 64");
        }
        s.ioThreads = static_cast<int>(number);
    } else if (key == "max_connections") {
        if (!parseInt(value, 1, 1000000, number)) {
            return bad("a connection count from 1 to 1000000");
        }
        s.maxConnections = static_cast<int>(number);
    } else if (key == "request_timeout_ms" || key == "idle_timeout_ms") {
        // Both timeouts share one range; the key then picks the field that is written.
        if (!parseInt(value, 50, 3600 * 1000, number)) {
            return bad("milliseconds from 50 to 3600000");
        }
        (key == "request_timeout_ms" ? s.requestTimeoutMs : s.idleTimeoutMs) =
            static_cast<int>(number);
    } else if (key == "max_body_bytes") {
        // The upper bound is 64 * 1024 * 1024 = 67108864, the number the message states; change
        // the two together.
        if (!parseInt(value, 256, 64LL * 1024 * 1024, number)) {
            return bad("a byte count from 256 to 67108864");
        }
        s.maxBodyBytes = static_cast<std::size_t>(number);
    } else if (key == "allow_device_resets") {
        if (!parseBool(value, flag)) {
            return bad("true or false");
        }
        s.allowDeviceResets = flag;
    } else if (key == "day_offset_minutes") {
        // One day either way: negative values are for places west of UTC.
        if (!parseInt(value, -24 * 60, 24 * 60, number)) {
            return bad("minutes from -1440 to 1440");
        }
        s.dayOffsetMinutes = static_cast<int>(number);
    } else if (key == "log_requests") {
        if (!parseBool(value, flag)) {
            return bad("true or false");
        }
        s.logRequests = flag;
    } else {
        // An unknown key is an error, so a misspelt name in the config file stops the start
        // instead of leaving a default silently in force.
        return "unknown setting \"" + key + "\"";
    }
    return {};
}

// Applies the members of the JSON object one by one and stops at the first bad one. Members
// applied before it stay in s, so the settings are not to be used after an error.
std::string applyFile(ServerSettings& s, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "cannot open the config file " + path;
    }
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    bool parsed = false;
    try {
        parsed = Json::parseFromStream(builder, in, &root, &errors);
    } catch (const Json::Exception& failure) {
        // Nesting past the reader's stack limit throws rather than fails.
        errors = failure.what();
    }
    if (!parsed || !root.isObject()) {
        return "the config file " + path + " is not a JSON object: " + errors;
    }
    for (const std::string& key : root.getMemberNames()) {
        const Json::Value& value = root[key];
        std::string text;
        // Values are turned into text for apply(), so the number 8080 and the string "8080" mean
        // the same port.
        if (value.isString()) {
            text = value.asString();
        } else if (value.isBool()) {
            text = value.asBool() ? "true" : "false";
        } else if (value.isInt64()) {
            text = std::to_string(value.asInt64());
        } else if (value.isNumeric()) {
            // Fractions and numbers beyond 64 bits, as written, for the error.
            text = value.asString();
        } else {
            // Null, arrays and objects end here; a null does not mean "keep the default".
            return "setting \"" + key + "\" in " + path + " must be a string, number or boolean";
        }
        std::string error = apply(s, key, text);
        if (!error.empty()) {
            return path + ": " + error;
        }
    }
    return {};
}

}  // namespace

// Goes through the arguments twice: first only for help and the config path, then, after the file
// and the environment, for the options themselves. A single pass would let the file overwrite
// options already applied.
SettingsLoader::Outcome SettingsLoader::load(const std::vector<std::string>& arguments,
                                             const Environment& environment) {
    Outcome outcome;
    ServerSettings& s = outcome.settings;
    // These two defaults are set here because ServerSettings leaves both fields empty.
    s.requestKey = defaultRequestKey();
#ifdef ORVANE_SERVER_CONTENT_DIR
    s.contentDir = orv::installedOrBuildPath("content", ORVANE_SERVER_CONTENT_DIR);
#else
    s.contentDir = "content";
#endif

    // The config file is found first, so that what follows can override it.
    std::string configPath;
    // A null result means the variable is not set. One set to an empty text gives an empty path,
    // and then no file is read.
    if (const char* fromEnvironment = environment("ORVANE_CONFIG")) {
        configPath = fromEnvironment;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--help" || arguments[i] == "-h") {
            // Returns before any file is read or value checked, so "--port x --help" still prints
            // the help.
            outcome.showHelp = true;
            return outcome;
        }
        if (arguments[i] == "--config") {
            if (i + 1 >= arguments.size()) {
                outcome.error = "--config needs a file path";
                return outcome;
            }
            // Replaces the path from ORVANE_CONFIG, and a later --config replaces an earlier one;
            // only one file is read.
            configPath = arguments[++i];
        }
    }
    if (!configPath.empty()) {
        outcome.error = applyFile(s, configPath);
        if (!outcome.error.empty()) {
            return outcome;
        }
    }
    for (const SettingName& name : kNames) {
        // A variable that is set but empty is still applied: an empty ORVANE_PUBLIC_URL clears the
        // URL from the config file, while an empty ORVANE_PORT is an error.
        if (const char* value = environment(name.environment)) {
            outcome.error = apply(s, name.key, value);
            if (!outcome.error.empty()) {
                // Names the variable, since the message from apply() knows only the key.
                outcome.error = std::string(name.environment) + ": " + outcome.error;
                return outcome;
            }
        }
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The first pass has taken this option and its path, so both are stepped over here.
        if (argument == "--config") {
            ++i;
            continue;
        }
        const SettingName* match = nullptr;
        for (const SettingName& name : kNames) {
            // The null test comes first because comparing a std::string with a null pointer is
            // undefined. It also makes settings without an option unreachable from the command
            // line.
            if (name.option && argument == name.option) {
                match = &name;
            }
        }
        if (!match) {
            outcome.error = "unknown option " + argument + " (see --help)";
            return outcome;
        }
        // A value is always the next argument, so "--port=80" matches no option and is reported as
        // unknown.
        if (i + 1 >= arguments.size()) {
            outcome.error = argument + " needs a value";
            return outcome;
        }
        // The increment steps over the value, so it is not read as an option in the next round.
        // When an option is repeated, the last one wins.
        outcome.error = apply(s, match->key, arguments[++i]);
        if (!outcome.error.empty()) {
            return outcome;
        }
    }
    if (ServerSettings::isWildcardAddress(s.address) &&
        (s.publicUrl.empty() || s.resourceBaseUrl.empty())) {
        outcome.error = "the address " + s.address +
                        " listens everywhere and cannot be handed to clients: set public_url "
                        "and resource_base_url (ORVANE_PUBLIC_URL, ORVANE_RESOURCE_BASE_URL)";
    }
    return outcome;
}

// The option names, variables and defaults are written out by hand here, so a change in kNames or
// ServerSettings must be repeated: maxBodyBytes, for example, is 64 * 1024 there and 65536 here.
std::string SettingsLoader::helpText() {
    std::ostringstream out;
    out << "Usage: orvane-server [options]\n"
           "\n"
           "Runs the Orvane game server: one HTTP endpoint, POST\n"
           "/APICenter/CardAPIGeneralHandler.ashx, backed by an SQLite file or a\n"
           "PostgreSQL database that several servers may share.\n"
           "\n"
           "Options (each also settable in the config file and the environment):\n"
           "  --config FILE         JSON config file (ORVANE_CONFIG)\n"
           "  --address ADDR        address to listen on, default 127.0.0.1 (ORVANE_ADDRESS)\n"
           "  --port N              port, default 8080; 0 picks a free one (ORVANE_PORT)\n"
           "  --database FILE|URL   SQLite file, default orvane.db, or a PostgreSQL URL\n"
           "                        postgresql://... (ORVANE_DATABASE; keep a password out\n"
           "                        of the command line: config file or ~/.pgpass)\n"
           "  --content DIR         folder of the content JSON files (ORVANE_CONTENT_DIR)\n"
           "  --payment-mode MODE   test (accept receipts as sent) or off (ORVANE_PAYMENT_MODE)\n"
           "  --public-url URL      endpoint handed to clients as ServerUrl (ORVANE_PUBLIC_URL)\n"
           "  --resource-dir DIR    serve resource archives from DIR under /resources/\n"
           "                        (ORVANE_RESOURCE_DIR)\n"
           "  --threads N           threads that run commands, default 32 (ORVANE_THREADS)\n"
           "  --io-threads N        threads that read and write sockets, default 2\n"
           "                        (ORVANE_IO_THREADS)\n"
           "  --max-connections N   connections at once, default 4096; more get 503\n"
           "                        (ORVANE_MAX_CONNECTIONS)\n"
           "  -h, --help            this text\n"
           "\n"
           "Config file and environment only:\n"
           "  request_key           the game's request key, 7 characters (ORV_REQUEST_KEY,\n"
           "                        the variable the game reads too)\n"
           "  resource_base_url     base URL of the archives (ORVANE_RESOURCE_BASE_URL)\n"
           "  max_body_bytes        largest request body, default 65536 (ORVANE_MAX_BODY_BYTES)\n"
           "  request_timeout_ms    time to send one whole request, default 10000\n"
           "                        (ORVANE_REQUEST_TIMEOUT_MS)\n"
           "  idle_timeout_ms       time a kept-alive connection waits, default 15000\n"
           "                        (ORVANE_IDLE_TIMEOUT_MS)\n"
           "  allow_device_resets   accept the reset commands 1001/1002, default false\n"
           "                        (ORVANE_ALLOW_DEVICE_RESETS)\n"
           "  day_offset_minutes    minutes east of UTC where a sign-in day starts, default 0\n"
           "                        (ORVANE_DAY_OFFSET_MINUTES)\n"
           "  log_requests          one log line per request, default true (ORVANE_LOG_REQUESTS)\n"
           "\n"
           "Precedence: defaults < config file < environment < command line.\n"
           "SIGINT or SIGTERM stops the server after the requests in progress.\n";
    return out.str();
}

}  // namespace gameserver
