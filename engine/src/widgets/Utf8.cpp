/*
 * Splits UTF-8 text into code points for counting, cutting and deleting. The three walks share
 * sequenceLength() as their step, so they agree on where characters begin, and since it returns at
 * least 1 they come to an end.
 */
#include "widgets/Utf8.h"

namespace orv {
namespace utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length in bytes of the code point starting at `pos`.
std::size_t sequenceLength(const std::string& text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    // C0, C1 and F5 to FF never begin valid UTF-8, so they keep length 1, as do stray continuation
    // bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    // A cut-off sequence counts byte by byte: E4 with only BD after it wants 3 bytes, has 2 and
    // gives 1.
    if (pos + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[pos + i])))
            return 1;
    }
    return length;
}

}  // namespace

std::size_t codePointCount(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += sequenceLength(text, pos))
        ++count;
    return count;
}

std::string truncate(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; pos < text.size() && taken < count; ++taken) {
        pos += sequenceLength(text, pos);
    }
    return text.substr(0, pos);
}

// Walks from the front to find the same boundaries as codePointCount(). For "aé", three bytes,
// last ends at 1 and two bytes are removed.
std::string popBack(std::string& text) {
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += sequenceLength(text, pos))
        last = pos;
    std::string removed = text.substr(last);
    text.erase(last);
    return removed;
}

}  // namespace utf8
}  // namespace orv
