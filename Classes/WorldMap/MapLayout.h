#pragma once

#include <vector>

#include "orv/base/Geometry.h"

namespace orv {
class Array;
}

// One pair of footprints on the chapter's map.
struct MapFootprint {
    // Level-list index of the level the step leads to.
    int levelIndex = 0;
    orv::Point position;
    // Rotation of the pair, in degrees.
    float angle = 0;
    // Created invisible and walked when the map shows the way to the level
    // just unlocked.
    bool toBeWalked = false;
};

// Where the map scene puts things when it builds one chapter's map, worked
// out from the chapter's level list alone, so that the rules can be checked
// without a scene.
// Invariants: for a chapter with levels every index lies in the level list;
// for one without levels the indexes are -1 and nothing is drawn.
struct MapLayout {
    int firstLevelNumber = 0;
    int lastLevelNumber = 0;
    // Index of the first level that is not open, -1 when all are open.
    int firstLockedIndex = -1;
    // Levels 0 .. footprintLevelCount - 1 have their footprints on the map.
    int footprintLevelCount = 0;
    // The level the view starts at, and the last level the fog leaves clear.
    int scrollIndex = -1;
    int fogIndex = -1;
    // Index of the level whose steps are walked, -1 when there is no walk.
    int walkingLevelIndex = -1;
    // Every footprint drawn or walked, level by level, each level's steps in
    // walking order.
    std::vector<MapFootprint> footprints;
    // "LevelPosition" of the level at the scroll index and at the fog index.
    orv::Point autoScrollTarget;
    orv::Point fogLevelPosition;
    // The genie's map figure, already offset by (-20, 20).
    orv::Point geniePosition;

    // The footprints still to be walked, in walking order.
    std::vector<MapFootprint> walkingSteps() const;
};

// Applies the map's layout rules to `levels` (the chapter's level
// dictionaries in map order) with U = the new unlock level (a level number,
// or below 1 for none) and C = the current task level.
MapLayout computeMapLayout(const orv::Array* levels, int newUnlockLevel, int curTaskLevel);
