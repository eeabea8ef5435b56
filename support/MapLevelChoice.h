#pragma once

#include <cstdio>

class GameWorldMapScene;

// A level asked for by number (the command line's --level), checked against
// the player's record as the map holds it: a level that is not unlocked
// becomes the highest one that is.
// Invariant: it only reads the map's level data; entering goes through the
// map's own path (set up the game, open the game loading scene).
struct MapLevelChoice {
    // The level that will be played; 0 when the map has no unlocked level.
    int level = 0;
    // Its chapter (1-based); 0 with no level.
    int chapter = 0;
    // The wanted level is unlocked (level is the wanted one).
    bool wantedUnlocked = false;

    static MapLevelChoice choose(int wanted);
    // The highest unlocked level of every chapter, or 0.
    static int highestUnlockedLevel();

    // Chooses, says in one line on `notes` when the wanted level is not
    // unlocked, and enters the chosen level from `map`. False when nothing
    // could be entered (no unlocked level, or no energy: the map says so).
    static bool enterFromMap(GameWorldMapScene* map, int wanted, std::FILE* notes);
};
