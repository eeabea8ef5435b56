#include "services/PlistText.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace orv {
namespace plisttext {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr long long kPlistEpochInUnixSeconds = 978307200LL;

template <class T>
std::string shortestText(T value, int maxDigits) {
    char buffer[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value)
            return buffer;
    }
    // NaN never compares equal; the longest form is as exact as text gets.
    return buffer;
}

std::string dateText(plist_t node) {
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    const std::time_t unixTime = static_cast<std::time_t>(kPlistEpochInUnixSeconds + seconds);
    std::tm parts{};
    if (!gmtime_r(&unixTime, &parts))
        return std::to_string(seconds);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

std::string takeText(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

}  // namespace

std::string formatReal(double value) {
    return shortestText(value, std::numeric_limits<double>::max_digits10);
}

std::string formatFloat(float value) {
    return shortestText(value, std::numeric_limits<float>::max_digits10);
}

std::string scalarText(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return value ? "1" : "0";
        }
        case PLIST_UINT: {
            // Negative integers are stored in two's complement.
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return std::to_string(static_cast<int64_t>(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return formatReal(value);
        }
        case PLIST_STRING: {
            // A binary list stores a string's length, so it may hold NUL
            // bytes; the copying getter asserts that it does not.
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return text ? std::string(text, length) : std::string();
        }
        case PLIST_KEY: {
            char* text = nullptr;
            plist_get_key_val(node, &text);
            return takeText(text);
        }
        case PLIST_DATE:
            return dateText(node);
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            std::string result = bytes ? std::string(bytes, length) : std::string();
            std::free(bytes);
            return result;
        }
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            return std::to_string(value);
        }
        default:
            return {};
    }
}

plist_t parseBytes(const std::string& bytes) {
    // XML allows a UTF-8 byte order mark in front; the parser does not.
    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    const std::size_t skip = bytes.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    const std::size_t size = bytes.size() - skip;
    // Shorter than the smallest property list, or too long for the parser's
    // length type: not one we read.
    if (size < 8 || size > std::numeric_limits<uint32_t>::max())
        return nullptr;
    plist_t root = nullptr;
    plist_from_memory(bytes.data() + skip, static_cast<uint32_t>(size), &root);
    return root;
}

std::string toXml(plist_t root) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    std::string result = xml ? std::string(xml, length) : std::string();
    plist_to_xml_free(xml);
    return result;
}

}  // namespace plisttext
}  // namespace orv
