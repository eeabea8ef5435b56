#pragma once

#include <string>
#include <vector>

#include "ArtList.h"
#include "Canvas.h"

namespace artgen {

// Where a frame landed in its page.
struct PackedFrame {
    const ArtEntry* entry = nullptr;
    int x = 0, y = 0;
};

// Places frames on shelves, tallest first, 2 pixels apart so that smooth
// sampling never bleeds a neighbour in. Returns the page size through
// `width` and `height`.
std::vector<PackedFrame> packFrames(const std::vector<const ArtEntry*>& frames, int* width,
                                    int* height);

// The atlas's property list (the "frames" dictionary and "metadata" with
// the page name) as XML text.
std::string atlasPropertyList(const std::vector<PackedFrame>& frames, const std::string& pageName,
                              int pageWidth, int pageHeight);

// Draws and writes one atlas (NAME.plist with the page NAME.png) into
// `folder`. False with a message on failure.
bool writeAtlas(const std::string& atlas, const std::vector<const ArtEntry*>& frames,
                const std::string& folder, FontSet& fonts, std::string* error);

// A bitmap font of printable ASCII: NAME.fnt (text form) and its page.
bool writeBitmapFont(const ArtEntry& entry, const std::string& folder, FontSet& fonts,
                     std::string* error);

}  // namespace artgen
