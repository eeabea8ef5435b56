#pragma once

// Wallet: credits to the 32-bit balances, stopping where the game can still read them.

#include <climits>
#include <cstdint>

namespace gameserver {

// Credits to the balances the game keeps as 32-bit integers: coins,
// diamonds and extra energy. A balance never passes what the game can read.
class Wallet {
public:
    static constexpr std::int64_t kMost = INT_MAX;

    // Whether `amount` more still fits into `balance`.
    static bool fits(std::int64_t balance, std::int64_t amount);
    // Adds `amount` (not below 0), stopping at kMost.
    static void credit(std::int64_t& balance, std::int64_t amount);
    static void credit(int& balance, std::int64_t amount);
};

}  // namespace gameserver
