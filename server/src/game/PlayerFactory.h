#pragma once

// PlayerFactory: the new player of a device seen for the first time.

#include <string>

#include "content/Content.h"
#include "storage/Storage.h"

namespace gameserver {

// Makes the player of a device seen for the first time: the starting
// wallet, energy and levels of the rules, the first tutorial game, and an
// account name and invitation code nobody else has.
class PlayerFactory {
public:
    static PlayerRecord create(StorageSession& store, const Content& content,
                               const std::string& deviceId, const std::string& nickname,
                               std::int64_t now);
};

}  // namespace gameserver
