#pragma once

// What the level treasure panel tells the map. Both operations do nothing
// unless the map overrides them. The panel does not retain its delegate.
class LevelTreasureInfoNodeDelegate {
public:
    virtual ~LevelTreasureInfoNodeDelegate() = default;

    // The panel has flown out of its level node and stands open.
    virtual void levelTreasureInfoNodeShowEnd() {}
    // The panel has flown back and is gone; the map resets its selections.
    virtual void levelTreasureInfoNodehideEnd() {}
};
