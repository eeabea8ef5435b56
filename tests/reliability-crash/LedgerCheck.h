#pragma once

// LedgerCheck: holds a stopped server's database against what its players
// were answered, from the tables alone.

#include <memory>
#include <string>
#include <vector>

#include "WritePlayer.h"

namespace LedgerCheck {

// What the database says of the requests that went unanswered.
struct Settled {
    int applied = 0;
    int dropped = 0;
};

// Runs SQLite's integrity and foreign-key checks, then for every player:
// each accepted write is in the database exactly once, each refused one is
// not, the pending one is wholly applied or not at all, and the balances are
// exactly what the recorded purchases and results make them. Reports every
// difference as a test failure and settles each pending request into the
// ledger, so that the next check holds it to what the database says now;
// the pending request becomes the player's `retry`.
// The server must not be running.
Settled settle(const std::string& database, std::vector<std::unique_ptr<WritePlayer>>& players);

}  // namespace LedgerCheck
