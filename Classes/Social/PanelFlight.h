#pragma once

#include <functional>

#include "orv/base/Geometry.h"

namespace orv {
class Node;
}

// How the social panels fly in and out: from one of four points off the
// screen to the centre with an elastic ease-out, and away to another with an
// elastic ease-in, touch dispatch off while they fly.
// Invariants: touch dispatch is on again when `done` runs.
namespace panel_flight {

// The points the level panels and the sign-in board start from.
extern const orv::Point kBoardStarts[4];
// The points the ranking panel and the mail panel start from.
extern const orv::Point kPanelStarts[4];

// One of the four points, at random.
orv::Point randomStart(const orv::Point (&starts)[4]);

// Touches off and the entrance sound at once; after `delay` `board` moves to
// the centre in 1 s; then touches on and `done`.
void flyIn(orv::Node* board, float delay, std::function<void()> done);
// Touches off at once and the exit sound 0.6 s later (run by `owner`); after
// `delay` `board` moves to `to` in 1 s; then touches on and `done`.
void flyOut(orv::Node* owner, orv::Node* board, float delay, const orv::Point& to,
            std::function<void()> done);

}  // namespace panel_flight
