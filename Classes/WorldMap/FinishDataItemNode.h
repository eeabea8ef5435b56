#pragma once

#include <string>

#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
}  // namespace orv

// One result figure of the game-end card: a back, a picture, a caption
// picture and the figure.
class FinishDataItemNode : public orv::Node {
public:
    enum Kind {
        kCoins = 0,
        kScore = 1,
        kCombo = 2,
        kWinStreak = 3,
    };

    // Returns an autoreleased object.
    static FinishDataItemNode* create(int kind, int value);

    virtual bool initDataItem(int kind, int value);

    int getKind() const { return kind_; }
    orv::LabelTTF* getValueLabel() const { return valueLabel_; }

private:
    int kind_ = 0;
    orv::LabelTTF* valueLabel_ = nullptr;
};
