/*
 * Fills a new record from the content's rules and stores it under a randomly drawn account name
 * and promote code. The storage decides whether a draw is accepted, and a refused one is replaced
 * for up to eight attempts. The caller gets a stored player or a StorageError.
 */
#include "game/PlayerFactory.h"

#include "util/SecureRandom.h"

namespace gameserver {

PlayerRecord PlayerFactory::create(StorageSession& store, const Content& content,
                                   const std::string& deviceId, const std::string& nickname,
                                   std::int64_t now) {
    const ContentRules& rules = content.rules();
    PlayerRecord player;
    player.deviceId = deviceId;
    player.nickname = nickname;
    player.coins = rules.newCoins;
    player.diamonds = rules.newDiamonds;
    player.energy = rules.newEnergy;
    player.energyAnchor = now;
    // May lie below 1: PlayerView reports a new user while this is under -2, although maxLevel
    // already opens level 1.
    player.currentLevel = rules.firstLevel;
    player.maxLevel = 1;
    player.currentChapter = 1;
    player.maxChapter = 1;
    player.createdAt = now;
    for (int kind = 0; kind < 5; ++kind) {
        player.propLevels[kind] = rules.newPropLevel;
    }
    for (int tag = 1; tag <= 3; ++tag) {
        if (content.skillItem(tag)) {
            player.skillLevels[tag] = rules.newSkillLevel;
        }
    }
    // 40 random bits each: a clash is rare, and a new draw settles it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        player.account = "orv" + SecureRandom::code(8);
        player.promoteCode = SecureRandom::code(8);
        if (store.createPlayer(player)) {
            return player;
        }
        // If the device already has a player, new names cannot help, so the loop stops and the
        // error is thrown.
        if (store.playerByDevice(deviceId)) {
            break;
        }
    }
    throw StorageError("could not give the new player a free account name");
}

}  // namespace gameserver
