/*
 * Turns the text of one story entry into a MapDialogueEntry. parse() reads the leading kind and
 * then splits the text again with the field limit that kind needs, since the limit decides which
 * field may hold further separators. Missing fields fall back to defaults instead of failing.
 */
#include "WorldMap/MapDialogueEntry.h"

#include "orv/base/String.h"

namespace {

// Splits at `separator` into at most `limit` parts (0: no limit); the last
// part keeps the rest of the text.
std::vector<std::string> split(const std::string& text, char separator, std::size_t limit = 0) {
    // With limit 3, "4_7_a_b" gives "4", "7" and "a_b". The result has at least one part, as an
    // empty text gives one empty part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        if (limit && parts.size() + 1 == limit) {
            parts.push_back(text.substr(start));
            return parts;
        }
        std::size_t at = text.find(separator, start);
        // On the last part `at` is npos, and substr cuts the oversized count down to the rest of
        // the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

std::string fieldOr(const std::vector<std::string>& fields, std::size_t index,
                    const std::string& fallback) {
    return index < fields.size() ? fields[index] : fallback;
}

// The fallback stands in for a missing field only; one that is present but empty still goes to
// textToInt().
int intField(const std::vector<std::string>& fields, std::size_t index, int fallback) {
    return index < fields.size() ? orv::textToInt(fields[index]) : fallback;
}

const std::string kNoText;

// Value 0 is skipped. Callers split into at most four values, so the text keeps any separators of
// its own.
MapDialogueLine characterLine(const std::vector<std::string>& values) {
    MapDialogueLine line;
    line.side = intField(values, 1, 0);
    line.portrait = intField(values, 2, 0);
    line.text = fieldOr(values, 3, kNoText);
    return line;
}

// "4_7_[_6-0-2-Hi_]" gives picture 7 and one line with side 0, portrait 2 and text "Hi"; the
// bracket is field 2, so linesFirst is set. In "4_7_Cap_[_6-0-2-Hi_]" it is field 3, and "Cap"
// becomes the caption.
void readPictureEntry(const std::string& text, MapDialogueEntry& entry) {
    std::vector<std::string> fields = split(text, '_');
    entry.picture = intField(fields, 1, -1);
    std::size_t open = 2;
    while (open < fields.size() && fields[open] != "[")
        ++open;
    if (open == fields.size()) {
        // No bracket: everything after the picture number is the caption.
        entry.caption = fieldOr(split(text, '_', 3), 2, kNoText);
        return;
    }
    // A missing "]" lets the lines run to the end of the entry.
    for (std::size_t i = open + 1; i < fields.size() && fields[i] != "]"; ++i)
        entry.lines.push_back(characterLine(split(fields[i], '-', 4)));
    entry.linesFirst = open == 2;
    if (!entry.linesFirst)
        entry.caption = fields[2];
}

// "3_0_0_4-12-a-b" gives picture 12 and caption "a-b". For any other group the picture stays -1,
// which the caller can test.
void readGroupEntry(const std::vector<std::string>& fields, MapDialogueEntry& entry) {
    std::vector<std::string> group = split(fieldOr(fields, 3, kNoText), '-', 3);
    // Only the picture group (first value 4) shows anything.
    if (intField(group, 0, 0) != 4)
        return;
    entry.picture = intField(group, 1, -1);
    entry.caption = fieldOr(group, 2, kNoText);
}

}  // namespace

MapDialogueEntry MapDialogueEntry::parse(const std::string& text) {
    MapDialogueEntry entry;
    std::vector<std::string> head = split(text, '_', 2);
    entry.rawKind = intField(head, 0, 0);
    // kind is set only inside a matching case, so an unknown number leaves it at its default while
    // rawKind keeps the number read.
    switch (entry.rawKind) {
        case kRPGDialogGroupPicture:
            entry.kind = kRPGDialogGroupPicture;
            readGroupEntry(split(text, '_', 4), entry);
            break;
        case kRPGDialogPicture:
            entry.kind = kRPGDialogPicture;
            readPictureEntry(text, entry);
            break;
        case kRPGDialogCharacterLine:
            entry.kind = kRPGDialogCharacterLine;
            entry.line = characterLine(split(text, '_', 4));
            break;
        case kRPGDialogVideo:
            entry.kind = kRPGDialogVideo;
            entry.video = intField(head, 1, -1);
            break;
        case kRPGDialogClosingText:
            entry.kind = kRPGDialogClosingText;
            entry.closingText = fieldOr(head, 1, kNoText);
            break;
        default:
            break;
    }
    return entry;
}
