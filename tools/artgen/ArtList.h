#pragma once

#include <string>
#include <vector>

namespace artgen {

// One thing to draw, with a range already expanded into single entries.
struct ArtEntry {
    enum class Type { Frame, Image, CharMap, BitmapFont, Particle };
    Type type = Type::Frame;
    // The atlas a frame belongs to ("GameCard.plist"); empty for files of
    // their own.
    std::string atlas;
    std::string name;
    int width = 0;
    int height = 0;
    // The kind of placeholder; for particle files, the look.
    std::string kind;
    // What a button or banner says, when its name does not say it well;
    // empty for the caption made from the name.
    std::string caption;
    // The range number that formed the name (a card's number); -1 without.
    int number = -1;
    // The second range's number (an animation's step); -1 without.
    int step = -1;
    // Character maps: the characters of the cells in order.
    std::string characters;
    // Bitmap fonts: the pixel size of the glyphs.
    int fontSize = 0;
};

// The frame list, read from the text form described at the top of
// tools/artgen/frames.txt.
class ArtList {
public:
    // False with a message naming the line when the text is malformed.
    bool parse(const std::string& text, std::string* error);

    const std::vector<ArtEntry>& entries() const { return entries_; }
    // Atlas names in the order they first appear.
    std::vector<std::string> atlases() const;

private:
    bool parseLine(const std::vector<std::string>& words, std::string* error);
    bool addFrames(std::vector<std::string> words, std::string* error);

    std::vector<ArtEntry> entries_;
    std::string currentAtlas_;
};

}  // namespace artgen
