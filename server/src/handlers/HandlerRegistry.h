#pragma once

// HandlerRegistry: the table of every command's handler.

#include <map>
#include <memory>

#include "game/CommandContext.h"

namespace gameserver {

// Every command the server answers, by command number.
class HandlerRegistry {
public:
    static void registerAll(std::map<int, std::unique_ptr<CommandHandler>>& handlers);
};

}  // namespace gameserver
