/*
 * Adds to balances and stops them at kMost instead of overflowing.
 */
#include "game/Wallet.h"

#include <algorithm>

namespace gameserver {

bool Wallet::fits(std::int64_t balance, std::int64_t amount) {
    // Compares against the room left, since balance + amount could itself overflow; a balance
    // above kMost leaves room 0.
    return amount <= kMost - std::min(balance, kMost);
}

void Wallet::credit(std::int64_t& balance, std::int64_t amount) {
    if (amount <= 0 || balance >= kMost) {
        return;
    }
    balance = fits(balance, amount) ? balance + amount : kMost;
}

void Wallet::credit(int& balance, std::int64_t amount) {
    std::int64_t wide = balance;
    credit(wide, amount);
    balance = static_cast<int>(wide);
}

}  // namespace gameserver
