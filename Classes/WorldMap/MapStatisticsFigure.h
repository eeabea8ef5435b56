#pragma once

// MapStatisticsFigure: the player's games, wins and win streaks in a small block on the map.

#include "orv/scene/Node.h"

namespace orv {
class LabelTTF;
}

// Two short lines on a dark plate: games played and won, the win streak and
// the longest one, from the user record as it stands when the figure is
// made (the map is made again after every game).
// Invariant: hidden while the record counts no game (a server without
// statistics sends none).
class MapStatisticsFigure : public orv::Node {
public:
    // Returns an autoreleased object.
    static MapStatisticsFigure* create();
    bool init() override;

    orv::LabelTTF* getGamesLabel() const { return gamesLabel_; }
    orv::LabelTTF* getStreakLabel() const { return streakLabel_; }

protected:
    MapStatisticsFigure() = default;

private:
    orv::LabelTTF* gamesLabel_ = nullptr;
    orv::LabelTTF* streakLabel_ = nullptr;
};
