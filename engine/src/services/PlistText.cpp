#include "services/PlistText.h"

#include "orv/base/Log.h"

#include <cinttypes>
#include <cstdint>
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

// Reads `width` big-endian bytes at `at`; false when they lie outside.
bool readBigEndian(const std::string& bytes, std::uint64_t at, unsigned width,
                   std::uint64_t* value) {
    if (width == 0 || width > 8 || at > bytes.size() || bytes.size() - at < width)
        return false;
    std::uint64_t result = 0;
    for (unsigned i = 0; i < width; ++i)
        result = (result << 8) | static_cast<unsigned char>(bytes[at + i]);
    *value = result;
    return true;
}

// The length of the string object whose marker is at `at`, and where its
// characters begin; false when the object runs outside the bytes.
bool stringExtent(const std::string& bytes, std::uint64_t at, std::uint64_t* length,
                  std::uint64_t* start) {
    const unsigned marker = static_cast<unsigned char>(bytes[at]);
    *length = marker & 0x0F;
    *start = at + 1;
    if (*length != 0x0F)
        return true;
    // A longer string gives its length as an integer object of 2^n bytes.
    if (*start >= bytes.size())
        return false;
    const unsigned intMarker = static_cast<unsigned char>(bytes[*start]);
    if ((intMarker & 0xF0) != 0x10 || (intMarker & 0x0F) > 3)
        return false;
    const unsigned width = 1u << (intMarker & 0x0F);
    if (!readBigEndian(bytes, *start + 1, width, length))
        return false;
    *start += 1 + width;
    return true;
}

// Whether a binary property list holds a string or a dictionary key with a
// NUL character, or cannot be walked at all. The parser takes such a key
// but then stops the program on reading it, so the list is refused first.
bool binaryListIsUnsafe(const std::string& bytes) {
    constexpr std::size_t kTrailer = 32;
    if (bytes.size() < 8 + kTrailer)
        return true;
    const std::uint64_t trailer = bytes.size() - kTrailer;
    const unsigned offsetWidth = static_cast<unsigned char>(bytes[trailer + 6]);
    std::uint64_t objects = 0;
    std::uint64_t table = 0;
    if (!readBigEndian(bytes, trailer + 8, 8, &objects) ||
        !readBigEndian(bytes, trailer + 24, 8, &table) || offsetWidth == 0 || offsetWidth > 8 ||
        table > trailer || objects > (trailer - table) / offsetWidth)
        return true;
    for (std::uint64_t i = 0; i < objects; ++i) {
        std::uint64_t at = 0;
        if (!readBigEndian(bytes, table + i * offsetWidth, offsetWidth, &at) || at >= table)
            return true;
        const unsigned kind = static_cast<unsigned char>(bytes[at]) >> 4;
        // 0x5: ASCII (or key) text, 0x6: UTF-16 text, 0x7: UTF-8 text.
        if (kind < 0x5 || kind > 0x7)
            continue;
        std::uint64_t length = 0;
        std::uint64_t start = 0;
        if (!stringExtent(bytes, at, &length, &start))
            return true;
        const std::uint64_t unit = kind == 0x6 ? 2 : 1;
        if (start > table || length > (table - start) / unit)
            return true;
        for (std::uint64_t c = 0; c < length; ++c) {
            const std::uint64_t pos = start + c * unit;
            if (bytes[pos] == '\0' && (unit == 1 || bytes[pos + 1] == '\0'))
                return true;
        }
    }
    return false;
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
    if (bytes.compare(skip, 6, "bplist") == 0 && binaryListIsUnsafe(bytes.substr(skip))) {
        ORV_LOG_WARNING("a binary property list with a NUL character in a text is not read");
        return nullptr;
    }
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
