#pragma once

#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

class TreasureModel;

// The mission treasures of the level being played, one TreasureModel per
// element of the level dictionary's "LevelTreasureArray" (map data).
// Invariants: the treasure list always exists, empty when the level has no
// treasures; lookups by index clamp the index into the list.
class LevelModel : public orv::Ref {
public:
    // Returns an autoreleased object; a null dictionary or one without
    // "LevelTreasureArray" gives an empty treasure list.
    static LevelModel* createLevelModel(orv::Dictionary* levelDict);
    ~LevelModel() override;

    virtual bool initLevelModel(orv::Dictionary* levelDict);

    virtual orv::Array* getTreasureModelArray() const { return treasureModelArray_; }
    // Retains the list and releases the previous one.
    virtual void setTreasureModelArray(orv::Array* list);

    int getTreasureCount() const;
    // Index of the first treasure with `tag`; 0 when none has it.
    int treasureTag2TreasureIndex(int tag) const;
    // `index` is clamped to 0 .. count - 1; 0 when there are no treasures.
    int treasureIndex2TreasureTag(int index) const;
    // `index` is clamped as above; null when there are no treasures.
    // Borrowed: the record stays owned by the list.
    TreasureModel* getTreasureModelForIndex(int index) const;
    TreasureModel* getTreasureModelForTag(int tag) const;
    // Marks the treasure carrying `tag` collected; a tag no treasure carries
    // changes nothing.
    void setTreasureHaveCollect(int tag);
    // True when there are no treasures or every one is collected.
    bool getLevelHaveCollectAllTreasures() const;

protected:
    LevelModel() = default;

private:
    TreasureModel* findTreasure(int tag) const;

    orv::Array* treasureModelArray_ = nullptr;
};
