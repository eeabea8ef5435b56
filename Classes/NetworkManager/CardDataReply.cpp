/*
 * Validates a level reply and copies its contents into the shared user record. The whole check
 * runs first, so a refused reply touches nothing. After that the reply is noted for the replay,
 * the cards are created from tags already in the record, and only then are the record's fields
 * overwritten.
 */
#include "NetworkManager/CardDataReply.h"

#include <cstddef>

#include "GameCardsFactory.h"
#include "GameScene/GameReplay.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"

using orv::Array;
using orv::Dictionary;

namespace {

// A level is always dealt on seven bundles.
constexpr std::size_t kBundleCount = 7;

// The level data of a card-data reply, or null when a part the game needs
// is missing: the tasks, their level items and seven bundle dictionaries.
Dictionary* levelTasksOf(Dictionary* reply) {
    // Each lookup depends on the one before, so a gap at any depth, a null reply included, ends as
    // a null bundle list.
    Dictionary* tasks = reply ? reply->dictionaryForKey("playerTasks") : nullptr;
    Dictionary* items = tasks ? tasks->dictionaryForKey("levelItems") : nullptr;
    Array* bundles = items ? items->arrayForKey("BundleObject") : nullptr;
    if (!bundles || bundles->count() != kBundleCount)
        return nullptr;
    for (orv::Ref* bundle : *bundles) {
        // The cast also yields null for an element of another type, so a list of the right length
        // can still be refused.
        if (!dynamic_cast<Dictionary*>(bundle))
            return nullptr;
    }
    return tasks;
}

}  // namespace

bool applyCardDataReplyToGameRecord(Dictionary* reply) {
    Dictionary* tasks = levelTasksOf(reply);
    if (!tasks)
        return false;
    GameReplay::noteLevelReply(reply);
    UserManager* user = UserManager::sharedUserManager();
    // Both tags come from the record, not from the reply, so the caller must have set them
    // beforehand.
    GameCardsFactory::getInstance()->lazyCreateCardsData(user->gameModelGetGameLevelTag(),
                                                         user->gameModelGetTaskTreasureTag());
    user->gameModelSetGameTaskTime(tasks->intForKey("PlayTime"));
    user->gameModelSetGameID(tasks->intForKey("TaskID"));
    user->gameModelSetGameCardsID(tasks->intForKey("TaskCardsID"));
    user->gameModelSetTransactionIDStr(tasks->stringForKey("TransactionID"));
    user->gameModelSetRewardDiamond(tasks->intForKey("Diamonds"));
    user->gameModelSetRewardSilver(tasks->intForKey("Silvers"));
    user->gameModelSetRewardEnergy(tasks->intForKey("EnergyCount"));
    // Without the flag, this function leaves the record's monster entry as it was.
    if (reply->boolForKey("levelMonsterAppear"))
        user->gameModelSetLevelMonsterDict(reply->dictionaryForKey("levelMonster"));

    // Not null here, because levelTasksOf has already reached the bundles through it.
    Dictionary* items = tasks->dictionaryForKey("levelItems");
    user->gameModelSetFlopDict(items->dictionaryForKey("FlopObject"));
    user->gameModelSetBundleArray(items->arrayForKey("BundleObject"));
    user->gameModelSetEnvitonmentDict(items->dictionaryForKey("EnvironmentObject"));
    user->gameModelSetTaskWinBonusDic(tasks->dictionaryForKey("userTaskWinBonus"));
    // Reached only on success; the early return above happens before the factory is fetched.
    GameCardsFactory::destoryInstance();
    return true;
}
