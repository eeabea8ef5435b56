#pragma once

#include <string>
#include <vector>

#include "WorldMap/MapIllustrationType.h"

// One dialogue entry of a story file, read from its text: fields joined by
// "_", the first the entry's kind. Character lines inside a picture entry's
// brackets and the picture group of kind 3 are joined by "-".
// Invariants:
// - A text's last field keeps the rest of the entry, so a caption or a line
//   may itself hold the field's separator.
// - An entry whose kind is none of the story kinds reads as kRPGDialogNone.
struct MapDialogueLine {
    // 0 speaks from the left, any other value from the right.
    int side = 0;
    // 0 on the left is the genie; others name "characterHeader_%d.png".
    int portrait = 0;
    std::string text;
};

struct MapDialogueEntry {
    RPGDialogDescripType kind = kRPGDialogNone;
    // The raw first field, for the log when the kind is unknown.
    int rawKind = 0;
    // Kinds 3 and 4: "illustrationImage_%d.jpg"; -1 when the entry names none.
    int picture = -1;
    // Kinds 3 and 4; empty for none.
    std::string caption;
    // Kind 4: the bracketed lines, spoken one per tap over the picture.
    std::vector<MapDialogueLine> lines;
    // Kind 4: the bracket follows the picture number, so the first line is
    // spoken at once instead of a caption.
    bool linesFirst = false;
    // Kind 6.
    MapDialogueLine line;
    // Kind 7: "GameVideo/gamevideo%d.mp4".
    int video = -1;
    // Kind 8: the closing text.
    std::string closingText;

    static MapDialogueEntry parse(const std::string& text);
};
