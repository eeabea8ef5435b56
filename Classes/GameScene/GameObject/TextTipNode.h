#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class ClippingNode;
class LabelTTF;
}  // namespace orv

// The rule ticker of the first levels: a strip at the bottom of the screen
// through which the basic rule scrolls in, rests and scrolls out, three
// times; then the strip leaves.
// Invariants:
// - Children are drawn only inside the strip's window (379 x 22, centred on
//   the node).
// - Passes left only decreases; below 0 the strip is gone for good.
class TextTipNode : public orv::Layer {
public:
    static constexpr int kPasses = 3;
    static const char* const kRuleText;

    // Returns an autoreleased object, or null when it cannot be built.
    static TextTipNode* create();
    bool init() override;

    // The strip rises into view, then the first pass runs.
    void showTextTip();
    // One pass, or the strip leaves when none is left.
    void showNextTextTips();

    int getPassesLeft() const { return passesLeft_; }
    orv::LabelTTF* getTextLabel() const { return label_; }

protected:
    TextTipNode() = default;

private:
    orv::ClippingNode* window_ = nullptr;
    orv::LabelTTF* label_ = nullptr;
    int passesLeft_ = kPasses;
};
