/*
 * Turns the text of a sound list into a flat vector of entries, working line by line: text after
 * '#' is dropped, then the words give the kind, the name and an optional range. A line with a
 * range becomes one entry per number. Entries are appended as their lines are accepted, so those
 * of earlier lines stay in the caller's vector when a later line is refused.
 */
#include "SoundList.h"

#include <cstdio>
#include <sstream>

namespace soundgen {

namespace {

// Takes "3..7" as 3 and 7. std::stoi throws when a side has no number or one too large for an int,
// and the catch turns that into a refusal; "5..5" passes and "7..3" does not.
bool parseRange(const std::string& text, int* first, int* last) {
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos)
        return false;
    try {
        *first = std::stoi(text.substr(0, dots));
        *last = std::stoi(text.substr(dots + 2));
    } catch (...) {
        return false;
    }
    return *first <= *last;
}

bool kindFor(const std::string& word, SoundEntry::Kind* kind) {
    if (word == "music")
        *kind = SoundEntry::Kind::Music;
    else if (word == "jingle")
        *kind = SoundEntry::Kind::Jingle;
    else if (word == "effect")
        *kind = SoundEntry::Kind::Effect;
    else
        return false;
    return true;
}

}  // namespace

std::string wavNameFor(const std::string& name) {
    // Cuts at the last dot only, so "a.b.mp3" becomes "a.b.wav".
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".wav";
}

bool parseSoundList(const std::string& text, std::vector<SoundEntry>* entries, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string kindWord, name, range;
        // Blank and comment-only lines hold no word; they are skipped but still counted, so
        // messages name the right line.
        if (!(words >> kindWord))
            continue;
        SoundEntry entry;
        if (!kindFor(kindWord, &entry.kind) || !(words >> name)) {
            *error = "line " + std::to_string(number) + ": expected KIND NAME [FIRST..LAST]";
            return false;
        }
        if (!(words >> range)) {
            entry.name = name;
            entries->push_back(entry);
            continue;
        }
        int first = 0, last = 0;
        if (!parseRange(range, &first, &last) || name.find("%d") == std::string::npos) {
            *error = "line " + std::to_string(number) + ": a range needs %d and FIRST..LAST";
            return false;
        }
        for (int n = first; n <= last; ++n) {
            char expanded[256];
            std::snprintf(expanded, sizeof expanded, name.c_str(), n);
            entry.name = expanded;
            entries->push_back(entry);
        }
    }
    return true;
}

}  // namespace soundgen
