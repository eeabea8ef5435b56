#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {
class Dictionary;
}

// One mission treasure of the level being played, read from an element of
// the level's "LevelTreasureArray" in the map data.
// Invariant: the collected flag is this game's copy; the map data keeps its
// own "HaveCollect" until the score submission succeeds.
class TreasureModel : public orv::Ref {
public:
    // Returns an autoreleased object; a null dictionary gives tag 0, no name
    // and an uncollected treasure.
    static TreasureModel* createTreasureModel(orv::Dictionary* dict);

    virtual bool initTreasureModel(orv::Dictionary* dict);

    virtual int getTreasureTag() const { return treasureTag_; }
    virtual void setTreasureTag(int tag) { treasureTag_ = tag; }
    virtual const std::string& getTreasureName() const { return treasureName_; }
    virtual void setTreasureName(const std::string& name) { treasureName_ = name; }
    virtual bool getTreasureHaveCollect() const { return treasureHaveCollect_; }
    virtual void setTreasureHaveCollect(bool collected) { treasureHaveCollect_ = collected; }

protected:
    TreasureModel() = default;

private:
    int treasureTag_ = 0;
    std::string treasureName_;
    bool treasureHaveCollect_ = false;
};
