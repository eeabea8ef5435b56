/*
 * Fills the caller's map with a handler object for each command number; the map owns the objects.
 * Entries are set by assignment, so registering a number twice raises no error: the later handler
 * replaces the earlier one, which is destroyed. A new command needs a number not used below, the
 * range in the loop included.
 */
#include "handlers/HandlerRegistry.h"

#include "handlers/CardDataHandler.h"
#include "handlers/EnergySkillHandler.h"
#include "handlers/FriendAnswerHandler.h"
#include "handlers/FriendApplicationHandler.h"
#include "handlers/FriendListHandler.h"
#include "handlers/LevelRankingHandler.h"
#include "handlers/LoginHandler.h"
#include "handlers/NewResourcesHandler.h"
#include "handlers/OfflineLoginsHandler.h"
#include "handlers/PurchaseHandler.h"
#include "handlers/RankingHandler.h"
#include "handlers/ResetHandler.h"
#include "handlers/ResultHandler.h"
#include "handlers/SignInHandler.h"
#include "handlers/SkippedVideoHandler.h"
#include "handlers/UsageEventHandler.h"

namespace gameserver {

void HandlerRegistry::registerAll(std::map<int, std::unique_ptr<CommandHandler>>& handlers) {
    handlers[0] = std::make_unique<LoginHandler>();
    handlers[100] = std::make_unique<CardDataHandler>();
    handlers[200] = std::make_unique<ResultHandler>();
    handlers[110] = std::make_unique<PurchaseHandler>();
    handlers[400] = std::make_unique<LevelRankingHandler>();
    handlers[410] = std::make_unique<RankingHandler>();
    handlers[510] = std::make_unique<EnergySkillHandler>();
    handlers[303] = std::make_unique<FriendApplicationHandler>();
    handlers[301] = std::make_unique<FriendListHandler>();
    handlers[302] = std::make_unique<FriendAnswerHandler>();
    handlers[1004] = std::make_unique<NewResourcesHandler>();
    handlers[600] = std::make_unique<SignInHandler>();
    handlers[2016] = std::make_unique<OfflineLoginsHandler>();
    // Commands 1001 and 1002 share a class but not an object; the Kind passed here is what tells
    // them apart.
    handlers[1001] = std::make_unique<ResetHandler>(ResetHandler::Kind::Tutorial);
    handlers[1002] = std::make_unique<ResetHandler>(ResetHandler::Kind::Map);
    handlers[1003] = std::make_unique<SkippedVideoHandler>();
    // Both ends are included, giving fifteen separate objects. 2016 has its own handler above, and
    // raising the bound to it would replace that handler, because the loop runs last.
    for (int code = 2001; code <= 2015; ++code) {
        handlers[code] = std::make_unique<UsageEventHandler>();
    }
}

}  // namespace gameserver
