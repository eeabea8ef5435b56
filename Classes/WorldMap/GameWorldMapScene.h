#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class Scene;
}

// The world map scene as the loading screens reach it: a title, the player's
// coins and energy, and a button per unlocked level of the current chapter
// that sets that level's game up and opens the game loading scene. Entering
// needs energy; without it a one-line alert says so and nothing changes. The
// level the last result unlocked is marked open in the map data on arrival.
class GameWorldMapScene : public orv::Layer {
public:
    // stand-in: the world map scene. A new scene holding the map. Returns an
    // autoreleased object.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static GameWorldMapScene* create();
    bool init() override;

    // Sets up `level` (its first mission treasure) and opens the game
    // loading scene behind a closed curtain; false, with the alert, when the
    // energy does not allow a game.
    bool enterLevel(int level);

protected:
    GameWorldMapScene() = default;

private:
    void openNewUnlockedLevel();
    void addLevelButtons();
};
