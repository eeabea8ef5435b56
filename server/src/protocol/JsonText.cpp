#include "protocol/JsonText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace gameserver {

namespace {

Json::CharReader* makeReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    builder["stackLimit"] = 64;
    return builder.newCharReader();
}

Json::StreamWriter* makeWriter() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return builder.newStreamWriter();
}

}  // namespace

bool JsonText::parse(const std::string& text, Json::Value& value) {
    // Readers keep no state between calls, but are not shared across threads.
    thread_local std::unique_ptr<Json::CharReader> reader(makeReader());
    std::string errors;
    try {
        return reader->parse(text.data(), text.data() + text.size(), &value, &errors);
    } catch (const Json::Exception&) {
        // The reader throws instead of failing when nesting passes its stack limit.
        return false;
    }
}

std::string JsonText::write(const Json::Value& value) {
    thread_local std::unique_ptr<Json::StreamWriter> writer(makeWriter());
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}

bool JsonText::parseInt64(const std::string& text, std::int64_t& value) {
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) {
        return false;
    }
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) {
        return false;
    }
    value = parsed;
    return true;
}

bool JsonText::parseInt(const std::string& text, int& value) {
    std::int64_t wide = 0;
    if (!parseInt64(text, wide) || wide < INT_MIN || wide > INT_MAX) {
        return false;
    }
    value = static_cast<int>(wide);
    return true;
}

bool JsonText::parseDouble(const std::string& text, double& value) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || *end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace gameserver
