#include "handlers/OfflineLoginsHandler.h"

#include "game/Refusal.h"
#include "game/RequestFields.h"

namespace gameserver {

// Logins the device attempted without network, counted per device.
void OfflineLoginsHandler::handle(CommandContext& context) {
    RequestFields fields = RequestFields::parse(context.request.content);
    std::string device = fields.text("DeviceMacID", 128);
    int count = fields.integer("LoginCount", 1, 100000);
    if (device.empty()) {
        throw Refusal("DeviceMacID is empty");
    }
    context.store.recordOfflineLogins(device, count, context.now);
}

}  // namespace gameserver
