#include "WorldMap/MapLayout.h"

#include <algorithm>

#include "WorldMap/MapTextFormats.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"

using orv::Array;
using orv::Dictionary;

namespace {

// The genie stands a little up and to the left of the place it is on.
const orv::Point kGenieOffset(-20, 20);

Dictionary* levelAt(const Array* levels, int index) {
    return dynamic_cast<Dictionary*>(levels->objectAtIndex(static_cast<std::size_t>(index)));
}

int levelNumberAt(const Array* levels, int index) {
    Dictionary* level = levelAt(levels, index);
    return level ? level->intForKey("LevelSortID") : 0;
}

orv::Point levelPositionAt(const Array* levels, int index) {
    Dictionary* level = levelAt(levels, index);
    return level ? map_text::pointFromText(level->stringForKey("LevelPosition")) : orv::Point();
}

int findFirstLocked(const Array* levels, int count) {
    for (int i = 0; i < count; ++i) {
        Dictionary* level = levelAt(levels, i);
        if (!level || !level->boolForKey("LevelUnLock"))
            return i;
    }
    return -1;
}

// Picks the levels with footprints and the scroll and fog indexes (before the
// walk's step back).
void chooseIndexes(MapLayout* layout, int count, int newUnlockLevel, int curTaskLevel) {
    if (layout->firstLockedIndex < 0) {
        layout->footprintLevelCount = count;
        layout->scrollIndex =
            std::min(curTaskLevel, layout->lastLevelNumber) - layout->firstLevelNumber;
        layout->fogIndex = count - 1;
    } else if (newUnlockLevel < 1) {
        layout->footprintLevelCount = layout->firstLockedIndex;
        layout->scrollIndex = layout->firstLockedIndex - 1;
        layout->fogIndex = layout->firstLockedIndex - 1;
    } else {
        // The steps that lead to the level just unlocked are included.
        layout->footprintLevelCount = layout->firstLockedIndex + 1;
        layout->scrollIndex = newUnlockLevel - layout->firstLevelNumber;
        layout->fogIndex = layout->scrollIndex;
    }
    // A chapter whose first level is locked, or an unlock level outside the
    // chapter, would point outside the level list: stay on the map.
    layout->scrollIndex = std::clamp(layout->scrollIndex, 0, count - 1);
    layout->fogIndex = std::clamp(layout->fogIndex, 0, count - 1);
}

void collectFootprints(MapLayout* layout, const Array* levels, int newUnlockLevel) {
    for (int i = 0; i < layout->footprintLevelCount; ++i) {
        Dictionary* level = levelAt(levels, i);
        Array* steps = level ? level->arrayForKey("LevelStepArray") : nullptr;
        bool walked =
            newUnlockLevel > 0 && level && level->intForKey("LevelSortID") == newUnlockLevel;
        if (walked)
            layout->walkingLevelIndex = i;
        if (!steps)
            continue;
        for (orv::Ref* entry : *steps) {
            auto* step = dynamic_cast<Dictionary*>(entry);
            if (!step)
                continue;
            MapFootprint footprint;
            footprint.levelIndex = i;
            footprint.position = map_text::pointFromText(step->stringForKey("progressPos"));
            footprint.angle = step->floatForKey("StepAngle");
            footprint.toBeWalked = walked;
            layout->footprints.push_back(footprint);
        }
    }
}

orv::Point firstWalkingPosition(const MapLayout& layout, const orv::Point& fallback) {
    for (const MapFootprint& footprint : layout.footprints) {
        if (footprint.toBeWalked)
            return footprint.position;
    }
    // Level 1 without steps: the genie waits where the view starts.
    return fallback;
}

}  // namespace

std::vector<MapFootprint> MapLayout::walkingSteps() const {
    std::vector<MapFootprint> steps;
    for (const MapFootprint& footprint : footprints) {
        if (footprint.toBeWalked)
            steps.push_back(footprint);
    }
    return steps;
}

MapLayout computeMapLayout(const Array* levels, int newUnlockLevel, int curTaskLevel) {
    MapLayout layout;
    int count = levels ? static_cast<int>(levels->count()) : 0;
    if (count == 0)
        return layout;

    layout.firstLevelNumber = levelNumberAt(levels, 0);
    layout.lastLevelNumber = levelNumberAt(levels, count - 1);
    layout.firstLockedIndex = findFirstLocked(levels, count);
    chooseIndexes(&layout, count, newUnlockLevel, curTaskLevel);
    collectFootprints(&layout, levels, newUnlockLevel);

    // The view starts at the level the walk sets out from.
    if (newUnlockLevel > 0)
        layout.scrollIndex = std::max(0, layout.scrollIndex - 1);

    layout.autoScrollTarget = levelPositionAt(levels, layout.scrollIndex);
    layout.fogLevelPosition = levelPositionAt(levels, layout.fogIndex);
    orv::Point genie = newUnlockLevel == 1 ? firstWalkingPosition(layout, layout.autoScrollTarget)
                                           : layout.autoScrollTarget;
    layout.geniePosition = genie + kGenieOffset;
    return layout;
}
