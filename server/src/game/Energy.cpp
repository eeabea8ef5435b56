/*
 * Keeps energy as two stored values, the points and the anchor they are counted from, so no timer
 * has to run. refill turns the time since the anchor into points, and secondsToNextPoint reads the
 * countdown from the same anchor. spendOne and add change the points directly, and restart the
 * anchor when the bar leaves or reaches the cap.
 */
#include "game/Energy.h"

#include <algorithm>

#include "game/Wallet.h"

namespace gameserver {

void Energy::refill(PlayerRecord& player, const ContentRules& rules, std::int64_t now) {
    if (player.energy >= rules.maxEnergy) {
        // A full bar does not bank time: the countdown starts when a point goes.
        player.energyAnchor = now;
        return;
    }
    if (now < player.energyAnchor) {
        // The clock went back; count from now rather than never.
        player.energyAnchor = now;
        return;
    }
    std::int64_t points = (now - player.energyAnchor) / rules.refillSeconds;
    if (points <= 0) {
        return;
    }
    std::int64_t missing = rules.maxEnergy - player.energy;
    if (points >= missing) {
        player.energy = rules.maxEnergy;
        player.energyAnchor = now;
    } else {
        player.energy += static_cast<int>(points);
        // Moves by whole intervals only, so time already waited is kept. With 300-second intervals
        // and 700 seconds gone, 2 points are added and 100 seconds still count.
        player.energyAnchor += points * rules.refillSeconds;
    }
}

int Energy::secondsToNextPoint(const PlayerRecord& player, const ContentRules& rules,
                               std::int64_t now) {
    if (player.energy >= rules.maxEnergy) {
        return 0;
    }
    std::int64_t elapsed = std::max<std::int64_t>(0, now - player.energyAnchor);
    // Ranges from 1 to refillSeconds: on an exact multiple it gives a full interval, not 0.
    return static_cast<int>(rules.refillSeconds - elapsed % rules.refillSeconds);
}

bool Energy::spendOne(PlayerRecord& player, const ContentRules& rules, std::int64_t now) {
    if (player.energy > 0) {
        if (player.energy >= rules.maxEnergy) {
            // Below the cap the countdown is already running and must not restart.
            player.energyAnchor = now;
        }
        --player.energy;
        return true;
    }
    if (player.extraEnergy > 0) {
        --player.extraEnergy;
        return true;
    }
    return false;
}

void Energy::add(PlayerRecord& player, int points, const ContentRules& rules, std::int64_t now) {
    if (points <= 0) {
        return;
    }
    // Clamped at 0 so that energy above the cap is not reduced. With cap 30, energy 28 and 5
    // points, 2 are regular and 3 extra.
    int room = std::max(0, rules.maxEnergy - player.energy);
    int regular = std::min(room, points);
    player.energy += regular;
    Wallet::credit(player.extraEnergy, points - regular);
    if (player.energy >= rules.maxEnergy) {
        player.energyAnchor = now;
    }
}

}  // namespace gameserver
