#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
class Sprite;
}  // namespace orv

// The three star conditions of a level's mission treasure (score, seconds
// left, longest combo), each a star and a caption, grey until won.
// Invariants: three rows, top to bottom; a row lights only for a star the
// map data marks as won ("TreasureStars" entry "1").
class MapConditionNode : public orv::Node {
public:
    // Returns an autoreleased object.
    static MapConditionNode* create(int chapter, int level, int treasureTag);

    virtual bool initConditionNode(int chapter, int level, int treasureTag);

    // Lights the won stars: still and pulsing (entry form), or one by one
    // with a burst and a sound (summary form).
    void checkCompleteCondition(bool animated);
    // Called once the third star has grown in the animated form (the card
    // then checks the first-three-stars reward).
    void setOnThirdStarShown(std::function<void()> callback) {
        onThirdStarShown_ = std::move(callback);
    }

    orv::Sprite* getStar(int index) const;
    orv::LabelTTF* getConditionLabel(int index) const;
    // Whether the map data marks star `index` (0..2) as won.
    bool isStarWon(int index) const;
    int wonStarCount() const;

    static constexpr int kStarCount = 3;

private:
    void lightStill(int index);
    void lightAnimated(int index, int order);

    int chapter_ = 0;
    int level_ = 0;
    int treasureTag_ = 0;
    std::vector<bool> won_;
    std::vector<orv::Sprite*> stars_;
    std::vector<orv::LabelTTF*> labels_;
    std::function<void()> onThirdStarShown_;
};
