#pragma once

#include <cstddef>
#include <string>

#include "orv/base/Geometry.h"

namespace orv {

class SpriteFrame;

// Holds the named frames of the sprite atlases. An atlas is a property-list
// file (".plist") naming rectangles of one texture page (".pvr.ccz" or a
// picture beside it); loading it registers every frame under its name.
// Invariants:
// - One name holds one frame; a later atlas or addSpriteFrame with the same
//   name replaces it.
// - The cache retains every frame it holds until it is removed.
// - Placeholders are never held: a name an atlas loads later is found then.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Releases every frame and forgets which atlases were loaded.
    static void destroyInstance();

    // Loads the atlas once; loading an atlas again does nothing. The page's
    // texture comes from the texture cache. A missing or unreadable file
    // registers nothing and logs a warning.
    void addSpriteFramesWithFile(const std::string& plist);
    // Retains the frame and releases the one held under the name before.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Returns a frame the caller must retain to keep: the frame held under the
    // name, or, when no loaded atlas holds the name, an autoreleased
    // placeholder frame flagged isPlaceholder(), named after the request, on
    // a placeholder texture, measuring placeholderSizeForFrame(name); a
    // warning is logged. Never null, so a screen with missing art still lays
    // out at the sizes the game expects.
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Releases the frames that atlas registered and forgets it was loaded.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Releases every frame nothing but the cache holds.
    void removeUnusedSpriteFrames();
    bool isLoaded(const std::string& plist) const;
    // Frames held, placeholders not counted.
    std::size_t frameCount() const;

    // The size of a stand-in frame: 55 x 83 points for card frames (names
    // of the form "card_*.png", such as "card_12.png", "card_back.png" and
    // "card_back_Addition.png"), otherwise 40 x 40.
    static Size placeholderSizeForFrame(const std::string& name);
};

}  // namespace orv
