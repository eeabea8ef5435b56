/*
 * Converts the map data's point and dash-separated texts to values and back, with no state of its
 * own. Malformed input yields a default or empty pieces, not an error.
 */
#include "WorldMap/MapTextFormats.h"

#include "orv/base/String.h"

namespace map_text {

// For "{12, 34}" the braces are at 0 and 7, the inside is "12, 34" and the result is (12, 34).
// Braces in the wrong order, as in "}{", count as missing.
orv::Point pointFromText(const std::string& text) {
    std::size_t open = text.find('{');
    std::size_t close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return orv::Point();
    }
    std::string inside = text.substr(open + 1, close - open - 1);
    std::size_t comma = inside.find(',');
    std::string first = inside.substr(0, comma);
    std::string second = comma == std::string::npos ? std::string() : inside.substr(comma + 1);
    return orv::Point(static_cast<float>(orv::textToInt(first)),
                      static_cast<float>(orv::textToInt(second)));
}

std::vector<std::string> splitTriple(const std::string& text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    for (;;) {
        std::size_t dash = text.find('-', start);
        // At the last piece dash is npos; the huge count that results is cut by substr to the end
        // of the text. An empty text therefore gives one empty entry.
        entries.push_back(text.substr(start, dash - start));
        if (dash == std::string::npos)
            break;
        start = dash + 1;
    }
    return entries;
}

std::string joinTriple(const std::vector<std::string>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += '-';
        text += entries[i];
    }
    return text;
}

}  // namespace map_text
