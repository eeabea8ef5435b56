#pragma once

// PurchaseHandler: command 110, purchases from the catalogue.

#include "game/CommandContext.h"

namespace gameserver {

// Command 110: packs, upgrades and real-money diamond packs, priced and
// checked against the balance from the catalogue. "NewTransaction" is the
// purchase's id (and a carrier payment's order id) when it has the id's
// form; older clients send the device's id there, which is no key.
class PurchaseHandler : public CommandHandler {
public:
    bool changesRecord() const override { return true; }
    ReplayKey replayKey(const RequestFields& fields) const override;
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
