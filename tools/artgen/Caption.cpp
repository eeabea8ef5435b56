/*
 * Makes readable words out of picture file names by string rules alone. A caption is built by
 * cutting the name at underscores, dropping state words from the end and screen words from the
 * front, splitting camelCase and then checking the end for state words again. The backdrop test
 * and the corner name start from the same name without extension but drop no words.
 */
#include "Caption.h"

#include <cctype>
#include <vector>

namespace artgen {

namespace {

// Words that say which screen a picture belongs to, not what it is.
const char* const kScreenWords[] = {"pauseNode",   "pausenode", "gameFinish", "loadingAlter",
                                    "loadingTips", "login",     "map",        "props",
                                    "prop",        "menu",      "gamealter",  "addition"};
// Compared whole and in lower case; "Btn" inside a camelCase word matches only after
// splitCamelCase has lowered it.
const char* const kStateWords[] = {"nor", "sel", "high", "up", "down", "btn"};

std::string stem(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A space separates as well, whatever `separator` is. Empty words are dropped, so "a__b" gives two
// words.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == separator || c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

bool isOneOf(const std::string& word, const char* const* list, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (word == list[i])
            return true;
    }
    return false;
}

// "worldMap" -> "world map"; a run of capitals stays one word.
std::string splitCamelCase(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // The character functions need an unsigned value; a negative char would be undefined
        // behaviour.
        const auto c = static_cast<unsigned char>(word[i]);
        const bool upper = std::isupper(c) != 0;
        const bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(word[i - 1]));
        if (upper && afterLower)
            out += ' ';
        out += upper && afterLower ? static_cast<char>(std::tolower(c)) : word[i];
    }
    return out;
}

// "title1" -> "1"; "title" -> "".
std::string withoutTitle(const std::string& word) {
    // Only a leading "title" goes: "titleBar" becomes "Bar".
    return word.compare(0, 5, "title") == 0 ? word.substr(5) : word;
}

}  // namespace

std::string captionFor(const std::string& name) {
    std::vector<std::string> words = splitAt(stem(name), '_');
    if (words.empty())
        return std::string();
    constexpr std::size_t kStates = sizeof(kStateWords) / sizeof(kStateWords[0]);
    constexpr std::size_t kScreens = sizeof(kScreenWords) / sizeof(kScreenWords[0]);
    // One word is always kept, so words.back() below is valid: "btn_up.png" still says "btn".
    while (words.size() > 1 && isOneOf(words.back(), kStateWords, kStates))
        words.pop_back();
    std::size_t first = 0;
    while (first < words.size() && isOneOf(words[first], kScreenWords, kScreens))
        ++first;
    std::string caption;
    for (std::size_t i = first; i < words.size(); ++i) {
        const std::string word = withoutTitle(words[i]);
        // A bare "title" must not add a space. "login_title.png" therefore ends up with no caption
        // and falls back to its last word, "title".
        if (word.empty())
            continue;
        if (!caption.empty())
            caption += ' ';
        caption += splitCamelCase(word);
    }
    // Nothing but screen words: they are all the name has to say.
    if (caption.empty())
        return splitCamelCase(words.back());
    // A state word inside the last camelCase word ("gameStoreBtn") goes too.
    std::vector<std::string> parts = splitAt(caption, ' ');
    // The first pass saw the camelCase word as one piece and could not match its ending. One part
    // stays here too, so "upBtn.png" gives "up".
    while (parts.size() > 1 && isOneOf(parts.back(), kStateWords, kStates))
        parts.pop_back();
    caption.clear();
    for (const std::string& part : parts)
        caption += (caption.empty() ? "" : " ") + part;
    return caption;
}

// The ending may be on any word, not just the last, and is matched in lower case only.
bool isBackdrop(const std::string& name) {
    for (const std::string& word : splitAt(stem(name), '_')) {
        if (word.size() >= 2 && word.compare(word.size() - 2, 2, "bg") == 0)
            return true;
    }
    return false;
}

// Keeps state and screen words, unlike captionFor: "map_props_close_btn.png" becomes "map props
// close btn".
std::string cornerNameFor(const std::string& name) {
    std::string caption = stem(name);
    for (char& c : caption) {
        if (c == '_')
            c = ' ';
    }
    return caption;
}

}  // namespace artgen
