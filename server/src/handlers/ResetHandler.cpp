/*
 * Puts back the progress of the player found by the device id, which is the whole request content.
 * Depending on the kind, the player returns to the first level or loses the map progress; coins
 * and diamonds stay.
 */
#include "handlers/ResetHandler.h"

#include "game/Refusal.h"

namespace gameserver {

void ResetHandler::handle(CommandContext& context) {
    if (!context.settings.allowDeviceResets) {
        throw Refusal("resets are not allowed on this server");
    }
    const std::string& device = context.request.content;
    if (device.empty() || device.size() > 128) {
        throw Refusal("the reset names no device");
    }
    std::optional<PlayerRecord> player = context.store.playerByDevice(device);
    if (!player) {
        throw Refusal("no player plays on this device");
    }
    if (kind_ == Kind::Tutorial) {
        player->currentLevel = context.content.rules().firstLevel;
    } else {
        context.store.clearTreasureProgress(player->id);
        player->maxLevel = 1;
        player->maxChapter = 1;
        player->currentChapter = 1;
        // Levels below 1 are tutorial games, so a player still at -3 stays there and does not skip
        // them.
        if (player->currentLevel > 1) {
            player->currentLevel = 1;
        }
    }
    context.store.savePlayer(*player);
    context.loggedPlayer = player->id;
}

}  // namespace gameserver
