#pragma once

#include <array>

// Card counts per kind, index 1..13 for the plain kinds and 14 for the
// joker; index 0 is not used.
using KindCounts = std::array<int, 15>;

// The largest pairing of `over` cards with `under` cards that each could lie
// under it by the game's matching rule, every card used at most once on
// each side: how many cards at most can be put onto cards, given the cards
// that can be covered (`under`) and the
// cards to put (`over`). Counted per kind as a flow over the 14 kinds.
int largestKindPairing(KindCounts under, KindCounts over);
