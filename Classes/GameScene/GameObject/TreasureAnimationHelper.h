#pragma once

namespace orv {
class FiniteTimeAction;
}

// The treasure's ready-made reveal and collect movements.
class TreasureAnimationHelper {
public:
    // Reveal movement n (1..4; any other n gives 1). Returns an autoreleased
    // action.
    static orv::FiniteTimeAction* getTreasureAppearAction(int n);
    // The collect movement: up, then down while shrinking, fading and
    // turning by a random angle. Returns an autoreleased action.
    static orv::FiniteTimeAction* getTreasuerDisappearAction();
};
