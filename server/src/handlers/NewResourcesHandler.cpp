#include "handlers/NewResourcesHandler.h"

namespace gameserver {

// The archive of each resource version, element (version - 1) of the list.
void NewResourcesHandler::handle(CommandContext& context) {
    Json::Value list(Json::arrayValue);
    std::string base = context.settings.resourceUrlBase();
    for (const ResourceVersion& version : context.content.resources()) {
        Json::Value entry(Json::objectValue);
        entry["Version"] = std::to_string(version.version);
        entry["FilePath"] = base + version.file;
        list.append(entry);
    }
    context.reply["ClientResources"] = list;
}

}  // namespace gameserver
