#pragma once

namespace orv {
class Scene;
}

// A game of one level dealt on this machine, for playing without the game
// server: the game record is filled the way the card-data reply fills it
// (a 120-second level with the seven bundles' treasures) and the cards are
// dealt by the card factory. With a seed the deal and the play repeat
// exactly (screenshots); without one they differ each time.
// Returns an autoreleased game scene, or null when the game is not built in.
orv::Scene* createLocalGameScene(int level, long seed);
// Opens the table once the scene runs: the curtain's opening in the full
// game.
void startLocalGame(orv::Scene* scene);
// Ends the scenes and frees the game's singletons and the engine's services
// (the engine's alone when the game is not built in).
void endLocalGame();
