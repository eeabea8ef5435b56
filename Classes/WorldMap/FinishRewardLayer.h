#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class LabelAtlas;
}

// The reward of a treasure's first three stars: the diamonds the game gave,
// over a turning hole, with bursts. Any touch takes it away.
// Invariants: while on the stage it swallows every touch at kTouchPriority;
// the first touch removes it.
class FinishRewardLayer : public orv::Layer {
public:
    static constexpr int kTouchPriority = -138;

    // Shows `diamonds` as "+N". Returns an autoreleased object.
    static FinishRewardLayer* create(int diamonds);
    virtual bool initRewardLayer(int diamonds);

    orv::LabelAtlas* getDiamondLabel() const { return diamondLabel_; }

    void onEnter() override;
    bool onTouchBegan(orv::Touch* touch) override;

protected:
    FinishRewardLayer() = default;

private:
    orv::LabelAtlas* diamondLabel_ = nullptr;
};
