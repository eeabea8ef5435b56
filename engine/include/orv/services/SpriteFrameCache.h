#pragma once

#include <cstddef>
#include <string>

#include "orv/base/Geometry.h"

namespace orv {

class SpriteFrame;

// Sprite frames by name, loaded from atlas property lists: the "frames"
// dictionary (with "frame"/"offset"/"rotated"/"sourceSize", or
// "textureRect"/"spriteOffset"/"textureRotated"/"spriteSourceSize" with
// "aliases", or the oldest x/y/width/height form) and the page named by
// "metadata" "textureFileName" beside the list (or the list's name with
// ".png"), through the texture cache.
// Invariants: a name belongs to the atlas that registered it last; an atlas
// counts as loaded until one of its frames is removed. A name no atlas holds
// gets a cached stand-in frame flagged isPlaceholder() (logged once), sized
// by placeholderSizeForFrame(). Retains every frame it holds. Main thread
// only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    // Releases every frame and stand-in.
    static void destroyInstance();

    // Loads an atlas once; a missing or broken list loads nothing (and does
    // not count as loaded, so a later call after a download tries again).
    void addSpriteFramesWithFile(const std::string& plist);
    // Retains the frame; replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Borrowed; never null for a non-empty name.
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Releases the atlas's frames (its texture stays in the texture cache).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    // Releases the frames and stand-ins that only the cache still holds.
    void removeUnusedSpriteFrames();
    bool isLoaded(const std::string& plist) const;
    // Frames from atlases and addSpriteFrame (aliases count); stand-ins do not.
    std::size_t frameCount() const;
    // 55 x 83 for card frames (names beginning "card_"), 40 x 40 otherwise.
    static Size placeholderSizeForFrame(const std::string& name);
};

}  // namespace orv
