#include "handlers/UsageEventHandler.h"

#include "game/Refusal.h"

namespace gameserver {

// Usage events 2001 to 2015; the envelope's token field holds the device id.
void UsageEventHandler::handle(CommandContext& context) {
    const std::string& device = context.request.token;
    if (device.empty() || device.size() > 128) {
        throw Refusal("the event names no device");
    }
    context.store.recordUsageEvent(device, context.request.command, context.now);
}

}  // namespace gameserver
