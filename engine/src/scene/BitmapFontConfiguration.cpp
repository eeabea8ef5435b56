/*
 * Reads the text form of a bitmap font description into line metrics, page names, glyph boxes and
 * kerning amounts, and then answers lookups by code point. parse goes line by line: readFields
 * splits a line into a tag and a map of fields, number turns a field into a bounded integer, and
 * lines with other tags are passed over. The results gather in a local font that replaces the
 * caller's object only when the line height is positive, so a failed parse leaves that object as
 * it was.
 */
#include "orv/scene/BitmapFontConfiguration.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace orv {

namespace {

using Fields = std::map<std::string, std::string>;

// Splits `key=value key="quoted value"` pairs after the line's tag.
Fields readFields(const std::string& line, std::string* tag) {
    Fields fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
    };
    skipSpace();
    const std::size_t tagStart = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        ++i;
    *tag = line.substr(tagStart, i - tagStart);
    while (i < n) {
        skipSpace();
        const std::size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without an equals sign, or the end of the line, gives no field. Stepping on by
        // one keeps the loop moving.
        if (i >= n || line[i] != '=') {
            ++i;
            continue;
        }
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. i then becomes n + 1, which the i < n
            // tests allow for.
            const std::size_t end = close == std::string::npos ? n : close;
            value = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // A key that appears twice on a line keeps its last value.
        if (!key.empty())
            fields[key] = value;
    }
    return fields;
}

// A missing field and text that is not a number both read as 0. Larger values are cut to the
// limit, so 5000000 comes back as 1048576.
int number(const Fields& fields, const char* key) {
    auto it = fields.find(key);
    if (it == fields.end())
        return 0;
    const long value = std::strtol(it->second.c_str(), nullptr, 10);
    // Far outside any real font; keeps the arithmetic in range.
    constexpr long kLimit = 1 << 20;
    return static_cast<int>(value < -kLimit ? -kLimit : (value > kLimit ? kLimit : value));
}

// The first code point fills the upper 32 bits, so the pair 65, 86 and the pair 86, 65 get
// different keys.
std::uint64_t pairKey(char32_t first, char32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

}  // namespace

bool BitmapFontConfiguration::parse(const std::string& text, BitmapFontConfiguration* out) {
    if (!out)
        return false;
    BitmapFontConfiguration font;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string tag;
        const Fields fields = readFields(line, &tag);
        if (tag == "common") {
            font.lineHeight_ = number(fields, "lineHeight");
            font.base_ = number(fields, "base");
        } else if (tag == "page") {
            const int id = number(fields, "id");
            auto file = fields.find("file");
            // The id becomes an index into pages_, so this range also bounds how far one line can
            // grow the list. Ids may leave gaps: id 2 alone makes three entries, the first two
            // empty.
            if (id < 0 || id > 255 || file == fields.end())
                continue;
            if (font.pages_.size() <= static_cast<std::size_t>(id))
                font.pages_.resize(static_cast<std::size_t>(id) + 1);
            font.pages_[static_cast<std::size_t>(id)] = file->second;
        } else if (tag == "char") {
            const int id = number(fields, "id");
            if (id < 0)
                continue;
            Glyph glyph;
            glyph.x = number(fields, "x");
            glyph.y = number(fields, "y");
            glyph.width = number(fields, "width");
            glyph.height = number(fields, "height");
            glyph.xOffset = number(fields, "xoffset");
            glyph.yOffset = number(fields, "yoffset");
            glyph.xAdvance = number(fields, "xadvance");
            glyph.page = number(fields, "page");
            font.glyphs_[static_cast<char32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            const int first = number(fields, "first");
            const int second = number(fields, "second");
            if (first >= 0 && second >= 0)
                font.kernings_[pairKey(static_cast<char32_t>(first),
                                       static_cast<char32_t>(second))] = number(fields, "amount");
        }
    }
    if (font.lineHeight_ <= 0)
        return false;
    *out = std::move(font);
    return true;
}

// The pointer leads into glyphs_, so it is good only while this configuration lives and is not
// assigned over. A code point without a glyph gives null.
const BitmapFontConfiguration::Glyph* BitmapFontConfiguration::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFontConfiguration::kerning(char32_t first, char32_t second) const {
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace orv
