#pragma once

#include "orv/base/Geometry.h"

// Where the chapter overview lays out its tiles: the spot and tilt of each
// chapter's tile on the 480 x 320 overview picture, and where its star plate
// sits beside the tile.
// Invariant: chapters 1 to 8 have a place; any other chapter gets the origin,
// no tilt and no offset.
class MapThumbnailSceneHelper {
public:
    static constexpr int kChapterCount = 8;

    static orv::Point getMapThumbnailPosition(int chapter);
    // Degrees, clockwise.
    static float getMapThumbnailRotation(int chapter);
    // From the tile's centre, in the tile's own (untilted) frame.
    static orv::Point getStarPlatformPosition(int chapter);
};
