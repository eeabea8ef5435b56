/*
 * Splits the request content into a device id and a playing time, and records both if they are in
 * range.
 */
#include "handlers/SkippedVideoHandler.h"

#include "game/Refusal.h"
#include "protocol/JsonText.h"

namespace gameserver {

// "device/seconds": a launch video the player skipped, and where.
void SkippedVideoHandler::handle(CommandContext& context) {
    const std::string& content = context.request.content;
    // The last slash divides, so an id may hold slashes itself: "a/b/12.5" gives "a/b" and 12.5.
    // Its position is also the id's length, here 1 to 128.
    std::size_t slash = content.rfind('/');
    double seconds = 0;
    if (slash == std::string::npos || slash == 0 || slash > 128 ||
        !JsonText::parseDouble(content.substr(slash + 1), seconds) || seconds < 0 ||
        seconds > 86400) {
        throw Refusal("the content is not a device id, / and the seconds played");
    }
    context.store.recordSkippedVideo(content.substr(0, slash), seconds, context.now);
}

}  // namespace gameserver
