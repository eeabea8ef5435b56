#pragma once

namespace orv {
class Scene;
}

// A table dealt on this machine from the canned card-data reply, without a
// server: for pictures and for measuring frames. The game record is filled
// the way the reply fills it (a 120-second level with the seven bundles'
// treasures) and the cards are dealt by the card factory. With a seed the
// deal and the play repeat exactly; without one they differ each time.
// Invariant: it plays no part in the game's flow; the game is the one the
// game scene runs, its curtain opened by hand.
class CannedTable {
public:
    // Returns an autoreleased game scene, or null when the reply does not
    // apply.
    static orv::Scene* createScene(int level, long seed);
    // Opens the table of `scene` once it runs, as the curtain's opening
    // does.
    static void start(orv::Scene* scene);

    CannedTable() = delete;
};
