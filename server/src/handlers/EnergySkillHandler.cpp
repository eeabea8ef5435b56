#include "handlers/EnergySkillHandler.h"

#include "game/Energy.h"
#include "game/PlayerView.h"
#include "game/Refusal.h"
#include "game/Wallet.h"

namespace gameserver {

// The genie's energy skill: adds its parameter in extra energy, then rests
// for the configured cool-down, which the game shows from
// "ExtraEnergyInterval" (minutes).
void EnergySkillHandler::handle(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const Content& content = context.content;
    const ContentRules& rules = content.rules();
    const GoodsDef& skill = *content.skillItem(rules.energySkillTag);
    auto found = player.skillLevels.find(rules.energySkillTag);
    int level = found == player.skillLevels.end() ? 0 : found->second;
    if (level < 1) {
        throw Refusal("the energy skill is locked");
    }
    if (player.skillReadyAt > context.now) {
        throw Refusal("the energy skill is cooling down");
    }
    int points = skill.param1[static_cast<std::size_t>(std::min(level, skill.maxLevel) - 1)];
    Wallet::credit(player.extraEnergy, points);
    player.skillReadyAt = context.now + std::int64_t{rules.energySkillCooldownMinutes} * 60;
    context.store.savePlayer(player);
    context.reply["userBaseInfo"] = PlayerView::userBaseInfo(context);
}

}  // namespace gameserver
