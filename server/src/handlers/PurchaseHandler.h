#pragma once

// PurchaseHandler: command 110, purchases from the catalogue.

#include "game/CommandContext.h"

namespace gameserver {

// Command 110: packs, upgrades and real-money diamond packs, priced and
// checked against the balance from the catalogue.
class PurchaseHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
