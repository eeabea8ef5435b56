/*
 * Turns UTF-8 bytes into code points and cuts text into lines. For each position decode asks for
 * the length the lead byte announces, gathers the continuation bytes and checks the result; a
 * failure at any step falls back to the single byte, so malformed input never stops the loop.
 */
#include "Utf8.h"

namespace orv {
namespace utf8 {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts and the bits it carries; 0 when
// it cannot start one.
int sequenceLength(unsigned char lead, char32_t* bits) {
    if (lead < 0x80) {
        *bits = lead;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        *bits = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        *bits = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        *bits = lead & 0x07;
        return 4;
    }
    return 0;
}

// Rejects overlong forms, surrogates and values past the Unicode range. The bytes E0 80 80 give 0,
// which is below the 0x800 a three-byte form must reach.
bool wellFormed(char32_t codePoint, int length) {
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
           !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

}  // namespace

std::vector<char32_t> decode(const std::string& text) {
    std::vector<char32_t> codePoints;
    codePoints.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t codePoint = 0;
        const int length = sequenceLength(lead, &codePoint);
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = isContinuation(next);
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (ok && wellFormed(codePoint, length)) {
            codePoints.push_back(codePoint);
            i += static_cast<std::size_t>(length);
        } else {
            codePoints.push_back(lead);
            ++i;
        }
    }
    return codePoints;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace utf8
}  // namespace orv
