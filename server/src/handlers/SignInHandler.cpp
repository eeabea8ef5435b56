/*
 * Pays one day of the reward cycle and marks today as signed. The check for an earlier sign-in
 * comes before any credit, and the rewards and the new mark are saved together.
 */
#include "handlers/SignInHandler.h"

#include "game/Energy.h"
#include "game/PlayerView.h"
#include "game/Refusal.h"
#include "game/SignIn.h"
#include "game/Wallet.h"

namespace gameserver {

// Signs today and pays the cycle's next day; once a day.
void SignInHandler::handle(CommandContext& context) {
    PlayerRecord& player = *context.player;
    const Content& content = context.content;
    // The configured offset in minutes decides when a new day begins.
    std::int64_t today = SignIn::dayNumber(context.now, context.settings.dayOffsetMinutes);
    if (SignIn::signedToday(player, today)) {
        throw Refusal("the player has signed in today already");
    }
    const auto& cycle = content.signInCycle();
    int done = SignIn::daysShown(player, today, static_cast<int>(cycle.size()));
    // The days already done serve as the index of the next one: with 2 done, cycle[2], the third
    // day, is paid and signCount becomes 3.
    const SignInDay& day = cycle[static_cast<std::size_t>(done)];
    Wallet::credit(player.coins, day.coins);
    Wallet::credit(player.diamonds, day.diamonds);
    Energy::add(player, day.energy, content.rules(), context.now);
    player.signCount = done + 1;
    player.lastSignDay = today;
    context.store.savePlayer(player);
    context.reply["userBaseInfo"] = PlayerView::userBaseInfo(context);
}

}  // namespace gameserver
