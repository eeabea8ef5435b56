/*
 * Turns the text of an art list into a flat list of entries. parse cuts each line into words and
 * hands them to parseLine, which picks a form by the first word; anything it does not know goes to
 * addFrames as a frame or image line. An atlas line adds no entry but sets the atlas for the
 * frames after it, so the order of lines matters. The first bad line ends the parse with its
 * number in the message.
 */
#include "ArtList.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace artgen {

namespace {

// Accepts 0 to 8192 and nothing after the digits, so 12px fails. A number too big for a long comes
// back as the largest one and fails the upper bound. The value is not touched on failure.
bool toInt(const std::string& word, int* value) {
    char* end = nullptr;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || parsed < 0 || parsed > 8192)
        return false;
    *value = static_cast<int>(parsed);
    return true;
}

// "1..54"
bool toRange(const std::string& word, int* first, int* last) {
    // For 1..54 the dots are at 1, so the two parts are 1 and 54. Equal ends are allowed; 9..3 is
    // refused.
    const std::size_t dots = word.find("..");
    return dots != std::string::npos && toInt(word.substr(0, dots), first) &&
           toInt(word.substr(dots + 2), last) && *first <= *last;
}

// Replaces the first %d and leaves a later one for the next call: a_%d_%d with 3 gives a_3_%d. The
// pattern must contain a mark; addFrames has counted them before it calls.
std::string formatName(const std::string& pattern, int number) {
    const std::size_t at = pattern.find("%d");
    return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

}  // namespace

// Starts from an empty list on each call. After a failure the entries of the good lines before the
// bad one remain.
bool ArtList::parse(const std::string& text, std::string* error) {
    entries_.clear();
    currentAtlas_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut before the words are split, so a # ends the line inside quotes too.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) {
            // A name with a space in it is written in double quotes.
            if (word.front() == '"') {
                // The stream has already split at the space, so pieces are joined again with one
                // space until one ends in a quote: "big and hero" arrive as three words and become
                // one. Without a closing quote the rest of the line is taken.
                for (std::string more; word.back() != '"' && wordStream >> more;)
                    word += " " + more;
                word = word.substr(
                    1, word.size() >= 2 && word.back() == '"' ? word.size() - 2 : word.size() - 1);
            }
            words.push_back(word);
        }
        if (words.empty())
            continue;
        std::string why;
        if (!parseLine(words, &why)) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

bool ArtList::parseLine(const std::vector<std::string>& words, std::string* error) {
    const std::string& head = words[0];
    if (head == "atlas") {
        // Seven characters are the ending .plist and at least one before it. The length test comes
        // first, since size() - 6 would wrap around for a shorter word.
        if (words.size() != 2 || words[1].size() < 7 ||
            words[1].compare(words[1].size() - 6, 6, ".plist") != 0) {
            *error = "expected: atlas NAME.plist";
            return false;
        }
        currentAtlas_ = words[1];
        return true;
    }
    if (head == "charmap") {
        ArtEntry entry;
        entry.type = ArtEntry::Type::CharMap;
        if (words.size() != 5 || !toInt(words[2], &entry.width) ||
            !toInt(words[3], &entry.height) || entry.width == 0 || entry.height == 0) {
            *error = "expected: charmap NAME CELLW CELLH CHARS";
            return false;
        }
        entry.name = words[1];
        entry.characters = words[4];
        entries_.push_back(entry);
        return true;
    }
    if (head == "bmfont") {
        ArtEntry entry;
        entry.type = ArtEntry::Type::BitmapFont;
        if (words.size() != 3 || !toInt(words[2], &entry.fontSize) || entry.fontSize < 6) {
            *error = "expected: bmfont NAME.fnt SIZE";
            return false;
        }
        entry.name = words[1];
        entries_.push_back(entry);
        return true;
    }
    if (head == "particle") {
        ArtEntry entry;
        entry.type = ArtEntry::Type::Particle;
        if (words.size() != 3 || words[1].size() < 7 ||
            words[1].compare(words[1].size() - 6, 6, ".plist") != 0) {
            *error = "expected: particle NAME.plist LOOK";
            return false;
        }
        entry.name = words[1];
        entry.kind = words[2];
        entries_.push_back(entry);
        return true;
    }
    return addFrames(words, error);
}

bool ArtList::addFrames(std::vector<std::string> words, std::string* error) {
    // A trailing "caption TEXT" replaces the caption made from the name.
    std::string caption;
    const auto said = std::find(words.begin(), words.end(), std::string("caption"));
    if (said != words.end()) {
        if (said + 2 != words.end() || said[1].empty()) {
            *error = "expected: caption TEXT at the end, the text in quotes";
            return false;
        }
        caption = said[1];
        words.erase(said, words.end());
    }
    const bool image = words[0] == "image";
    const std::size_t at = image ? 1 : 0;
    if (words.size() < at + 4 || words.size() > at + 6) {
        *error = "expected: [image] NAME WIDTH HEIGHT KIND [FIRST..LAST [FIRST..LAST]]";
        return false;
    }
    ArtEntry entry;
    entry.type = image ? ArtEntry::Type::Image : ArtEntry::Type::Frame;
    entry.atlas = image ? std::string() : currentAtlas_;
    entry.kind = words[at + 3];
    entry.caption = caption;
    if (!toInt(words[at + 1], &entry.width) || !toInt(words[at + 2], &entry.height) ||
        entry.width == 0 || entry.height == 0) {
        *error = "width and height must be whole numbers above 0";
        return false;
    }
    if (!image && entry.atlas.empty()) {
        *error = "a frame before the first atlas line";
        return false;
    }
    const std::string& pattern = words[at];
    // With hero_%d.png 40 60 hero 1..3 there are 5 words, so one range is left and it must match
    // one mark.
    const std::size_t ranges = words.size() - (at + 4);
    std::size_t marks = 0;
    for (std::size_t i = pattern.find("%d"); i != std::string::npos; i = pattern.find("%d", i + 2))
        ++marks;
    if (ranges != marks) {
        *error = "a name with %d needs a range, and a range needs %d in the name";
        return false;
    }
    if (ranges == 0) {
        entry.name = pattern;
        entries_.push_back(entry);
        return true;
    }
    int first = 0, last = 0;
    // Without a second range there is one step, numbered -1.
    int firstStep = -1, lastStep = -1;
    if (!toRange(words[at + 4], &first, &last) ||
        (ranges == 2 && !toRange(words[at + 5], &firstStep, &lastStep))) {
        *error = "expected a range FIRST..LAST";
        return false;
    }
    // The step runs fastest: 1..2 with 0..1 on a_%d_%d gives a_1_0, a_1_1, a_2_0, a_2_1. Without a
    // second range the inner loop runs once.
    for (int n = first; n <= last; ++n) {
        for (int step = firstStep; step <= lastStep; ++step) {
            entry.name = formatName(pattern, n);
            if (ranges == 2)
                entry.name = formatName(entry.name, step);
            entry.number = n;
            entry.step = step;
            entries_.push_back(entry);
        }
    }
    return true;
}

// Names come in the order of their first entry. An atlas line with no frame after it is not
// listed.
std::vector<std::string> ArtList::atlases() const {
    std::vector<std::string> names;
    for (const ArtEntry& entry : entries_) {
        if (!entry.atlas.empty() &&
            std::find(names.begin(), names.end(), entry.atlas) == names.end())
            names.push_back(entry.atlas);
    }
    return names;
}

}  // namespace artgen
