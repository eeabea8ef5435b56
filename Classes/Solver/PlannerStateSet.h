#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "GameScene/GameObject/AutomatorPlanner.h"
#include "Solver/DealtTable.h"

// The states the genie's planner meets in real games, for its benchmark and
// its plan-identity test: every position of games played on dealt tables,
// from the first card to the end, by a player who mostly follows the longest
// line, sometimes taps another card or flops early, and now and then blasts
// a card with a prop. The games have the deals' jokers, keys (so one, two or
// three open slots) and consecutive pairs.
// Invariant: the same tables and seed give the same states in the same
// order.
namespace plannerstates {

// Plays every table in turn, each to its end, and again from the first with
// new choices until at least `wanted` states are recorded.
std::vector<AutomatorTable> recordStates(const std::vector<DealtTable>& tables, std::size_t wanted,
                                         unsigned seed);

// Gives a table a consecutive pair as the prop does: a card below the top
// and the card under it, the second one kind higher (King then Ace) unless
// the first is a joker.
void addConsecutivePair(DealtTable& table, unsigned seed);

// The states packed four bits a kind (about 20 bytes a state), and back.
// unpack() answers false on a text that is not such a pack.
std::string pack(const std::vector<AutomatorTable>& states);
bool unpack(const std::string& packed, std::vector<AutomatorTable>& states);

}  // namespace plannerstates
