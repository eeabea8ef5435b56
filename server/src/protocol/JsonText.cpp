/*
 * Turns JSON text into Json::Value trees and back, and decimal texts into numbers under stricter
 * rules than the C library's. Parsing goes through one reader per thread, while writing walks the
 * value recursively and appends to a single string. Bad input is reported by returning false, and
 * the number parsers then leave their output argument untouched.
 */
#include "protocol/JsonText.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace gameserver {

namespace {

// The caller owns the returned reader; parse hands it to a unique_ptr.
Json::CharReader* makeReader() {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // Stricter than the builder's defaults: text after the root value is an error, and so is a
    // repeated name, so {"a":1,"a":2} is refused rather than one of the two being kept.
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    builder["stackLimit"] = 64;
    return builder.newCharReader();
}

// The compact text the library's stream writer gives with no indentation and
// UTF-8 kept as is, written straight into one string: the stream writer's
// stream and its per-value allocations were a large share of every reply.
void appendQuoted(const char* text, const char* end, std::string& out) {
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied. Characters that need no escape are appended a run at a
    // time: for a"b the loop copies a, adds the escaped quote, and the append after the loop
    // copies b.
    const char* plain = text;
    for (const char* at = text; at != end; ++at) {
        // Unsigned, so that UTF-8 bytes from 0x80 up pass the test below; as negative chars they
        // would count as control characters.
        unsigned char c = static_cast<unsigned char>(*at);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(plain, at);
        plain = at + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
        }
    }
    out.append(plain, end);
    out += '"';
}

void appendValue(const Json::Value& value, std::string& out) {
    switch (value.type()) {
        case Json::nullValue:
            out += "null";
            break;
        case Json::intValue:
            out += std::to_string(value.asLargestInt());
            break;
        case Json::uintValue:
            out += std::to_string(value.asLargestUInt());
            break;
        case Json::realValue:
            out += Json::valueToString(value.asDouble());
            break;
        case Json::booleanValue:
            out += value.asBool() ? "true" : "false";
            break;
        case Json::stringValue: {
            const char* begin = nullptr;
            const char* end = nullptr;
            // Both ends are fetched so that a string holding a NUL is written whole.
            if (value.getString(&begin, &end)) {
                appendQuoted(begin, end, out);
            } else {
                out += "\"\"";
            }
            break;
        }
        case Json::arrayValue: {
            out += '[';
            Json::ArrayIndex size = value.size();
            for (Json::ArrayIndex i = 0; i < size; ++i) {
                if (i > 0) {
                    out += ',';
                }
                appendValue(value[i], out);
            }
            out += ']';
            break;
        }
        case Json::objectValue: {
            out += '{';
            bool first = true;
            // The library keeps members sorted by name, so the output follows that order and not
            // the order of insertion.
            for (auto member = value.begin(); member != value.end(); ++member) {
                if (!first) {
                    out += ',';
                }
                first = false;
                const char* end = nullptr;
                const char* name = member.memberName(&end);
                appendQuoted(name, end, out);
                out += ':';
                appendValue(*member, out);
            }
            out += '}';
            break;
        }
    }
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
    std::string out;
    out.reserve(256);
    appendValue(value, out);
    return out;
}

bool JsonText::parseInt64(const std::string& text, std::int64_t& value) {
    // 20 characters hold a sign and the 19 digits of the largest 64-bit value.
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) {
        return false;
    }
    // strtoll would skip leading spaces and stop at the first odd character. With digits alone
    // left, it reads the whole text and needs no end pointer.
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    // strtoll sets errno only on failure, so an old ERANGE would otherwise refuse a good number.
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
    // 2147483648 passes parseInt64 but is one above INT_MAX, so it is refused here.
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
    // An overflow such as 1e400 gives ERANGE, and a leftover character shows at end. strtod also
    // accepts "inf" and "nan", which the last test refuses.
    if (errno == ERANGE || *end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace gameserver
