/*
 * Turns times into local day numbers and works out how much of the sign-in cycle a player sees as
 * signed. The caller gets today's number from dayNumber() and passes it on, so it must use the
 * same offset as the stored lastSignDay. Nothing here changes the player's record.
 */
#include "game/SignIn.h"

namespace gameserver {

std::int64_t SignIn::dayNumber(std::int64_t now, int offsetMinutes) {
    // With an offset of 480 minutes, 57600 (16:00 UTC) becomes 86400, which is already day 1.
    std::int64_t local = now + std::int64_t{offsetMinutes} * 60;
    // Floor division, so that times before 1970 still fall on whole days.
    return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

bool SignIn::signedToday(const PlayerRecord& player, std::int64_t today) {
    return player.lastSignDay == today;
}

int SignIn::daysShown(const PlayerRecord& player, std::int64_t today, int cycleLength) {
    if (signedToday(player, today)) {
        // On the day the last sign is made the full cycle still shows; only the next day does it
        // drop to 0.
        return player.signCount;
    }
    // A finished cycle shows as a fresh one on the next day.
    return player.signCount >= cycleLength ? 0 : player.signCount;
}

Json::Value SignIn::logins(const PlayerRecord& player, const Content& content, std::int64_t today) {
    const auto& cycle = content.signInCycle();
    int shown = daysShown(player, today, static_cast<int>(cycle.size()));
    Json::Value signs(Json::arrayValue);
    for (const SignInDay& day : cycle) {
        Json::Value entry(Json::objectValue);
        entry["DayNum"] = std::to_string(day.day);
        entry["IsSign"] = day.day <= shown ? "1" : "0";
        entry["Diamonds"] = std::to_string(day.diamonds);
        entry["EnergyCount"] = std::to_string(day.energy);
        entry["Silvers"] = std::to_string(day.coins);
        signs.append(std::move(entry));
    }
    Json::Value logins(Json::objectValue);
    logins["IsFirstLoginToday"] = signedToday(player, today) ? "0" : "1";
    logins["signs"] = signs;
    return logins;
}

}  // namespace gameserver
