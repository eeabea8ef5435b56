#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class LabelTTF;
class Scene;
class Sprite;
}  // namespace orv

// The engine's drawing on show while no game scene is built in: a table of
// placeholder cards in seven bundles under a stock and three slots, a
// Chinese caption, and a card that flips when touched. Escape (the back key)
// ends the program.
class ShowcaseLayer : public orv::Layer {
public:
    // Returns an autoreleased scene holding one showcase layer.
    static orv::Scene* scene();
    // Returns an autoreleased layer, or null.
    static ShowcaseLayer* create();

    bool init() override;
    bool onTouchBegan(orv::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;

private:
    ShowcaseLayer() = default;
    void buildTable();

    // Borrowed: children of the layer.
    orv::Sprite* flipping_ = nullptr;
    orv::LabelTTF* caption_ = nullptr;
    float flipElapsed_ = -1;
    int shownNumber_ = 1;
};
