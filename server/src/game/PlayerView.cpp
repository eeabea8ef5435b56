/*
 * Builds the user record sent to the client from the player's stored values, the content and the
 * request's context. The shorter userBaseInfo overloads fill in defaults and end in the full one,
 * which adds the prop, skill and statistics lists from their own helpers. Nothing here changes the
 * player, so refills, rewards and unlocks must be applied before the view is built.
 */
#include "game/PlayerView.h"

#include <algorithm>
#include <utility>

#include "game/Energy.h"
#include "game/PlayerStatistics.h"
#include "protocol/JsonMember.h"

namespace gameserver {

namespace {

Json::Value text(std::int64_t value) {
    return Json::Value(std::to_string(value));
}

// Levels count from 1 while the list counts from 0: with {5, 8, 12}, level 2 gives 8. A level
// below 1 or past the end gives 0 instead of reading outside the list.
int paramAt(const std::vector<int>& list, int level) {
    if (level < 1 || level > static_cast<int>(list.size())) {
        return 0;
    }
    return list[static_cast<std::size_t>(level - 1)];
}

// The fallback covers records that have no entry for the tag, so the client still gets a level.
int levelOf(const std::map<int, int>& levels, int tag, int fallback) {
    auto found = levels.find(tag);
    return found == levels.end() ? fallback : found->second;
}

Json::Value propsList(const PlayerRecord& player, const Content& content) {
    Json::Value list(Json::arrayValue);
    // The same five kinds, 0 to 4, that PlayerFactory gives a starting level.
    for (int kind = 0; kind < 5; ++kind) {
        const GoodsDef* item = content.propItem(kind);
        int level = levelOf(player.propLevels, kind, content.rules().newPropLevel);
        Json::Value prop(Json::objectValue);
        // The tag sent is the item's own propsInfo, not the loop's kind.
        prop["PropsTag"] = text(item->propsInfo);
        prop["PropsGoldCount"] = text(item->useCoins);
        prop["PropsName"] = item->name;
        prop["PropsNote"] = item->note;
        prop["PropsLevel"] = text(level);
        prop["PropsParam1"] = text(paramAt(item->param1, level));
        prop["PropsParam2"] = text(paramAt(item->param2, level));
        list.append(std::move(prop));
    }
    return list;
}

Json::Value skillsList(const PlayerRecord& player, const Content& content) {
    Json::Value list(Json::arrayValue);
    for (int tag = 1; tag <= 3; ++tag) {
        const GoodsDef* item = content.skillItem(tag);
        // Skills the content does not define are left out, just as PlayerFactory gives them no
        // level. The list can therefore be shorter than three, and the client has to go by
        // SkillTag, not by position.
        if (!item) {
            continue;
        }
        int level = levelOf(player.skillLevels, tag, content.rules().newSkillLevel);
        Json::Value skill(Json::objectValue);
        skill["SkillLevel"] = text(level);
        skill["SkillName"] = item->name;
        skill["SkillNote"] = item->note;
        skill["SkillParam1"] = text(paramAt(item->param1, level));
        skill["SkillParam2"] = text(paramAt(item->param2, level));
        skill["SkillTag"] = text(tag);
        list.append(std::move(skill));
    }
    return list;
}

// Depends on the content alone, so it is the same for every player.
Json::Value additionalPropsList(const Content& content) {
    Json::Value list(Json::arrayValue);
    for (const AdditionalPropDef& prop : content.additionalProps()) {
        Json::Value entry(Json::objectValue);
        entry["addPropsTag"] = text(prop.tag);
        entry["addPropsType"] = text(prop.type);
        entry["addPropsNeedDiamond"] = text(prop.needDiamonds);
        entry["addPropsContentCount"] = text(prop.contentCount);
        list.append(std::move(entry));
    }
    return list;
}

}  // namespace

int PlayerView::titleTag(const PlayerRecord& player, const ContentRules& rules) {
    // Keeps the division from starting below zero, so the lowest title is 1.
    int reached = std::max(1, player.maxLevel);
    // One title per titleEveryLevels levels, at most 13. With 10 levels per title, levels 1 to 10
    // give 1, level 11 gives 2, and level 121 and above give 13.
    return std::min(13, 1 + (reached - 1) / rules.titleEveryLevels);
}

int PlayerView::skillCooldownMinutes(const PlayerRecord& player, std::int64_t now) {
    std::int64_t left = player.skillReadyAt - now;
    // Adding 59 rounds up: 1 or 60 seconds left give 1 minute, 61 give 2. 0 therefore means the
    // time is really over.
    return left > 0 ? static_cast<int>((left + 59) / 60) : 0;
}

Json::Value PlayerView::userBaseInfo(const CommandContext& context) {
    // Needs a player in the context, as the pointer is dereferenced unchecked. The default Unlocks
    // sends -1 for both tags.
    return userBaseInfo(context, *context.player, context.request.token, Unlocks{});
}

Json::Value PlayerView::userBaseInfo(const CommandContext& context, Unlocks unlocks) {
    return userBaseInfo(context, *context.player, context.request.token, unlocks);
}

// Player and token are passed in, so a caller can describe a player or hand out a token other than
// those in the context.
Json::Value PlayerView::userBaseInfo(const CommandContext& context, const PlayerRecord& player,
                                     const std::string& token, Unlocks unlocks) {
    const Content& content = context.content;
    const ContentRules& rules = content.rules();
    Json::Value info(Json::objectValue);
    // Still new at -3, no longer at -2.
    putMember(info, "BNewUser", player.currentLevel < -2 ? "1" : "0");
    putMember(info, "UserLogin", "1");
    putMember(info, "ServerUrl", context.settings.endpointUrl());
    putMember(info, "PromoteCode", player.promoteCode);
    putMember(info, "RankChange", text(player.rankChange));
    putMember(info, "RankNo", text(player.rankPlace));
    putMember(info, "NDeckID", text(player.id));
    putMember(info, "NMaxScore", text(player.maxScore));
    putMember(info, "UserToken", token);
    putMember(info, "UserAccount", player.account);
    putMember(info, "UserNickName", player.nickname);
    putMember(info, "UserCoin", text(player.coins));
    putMember(info, "UserDiamond", text(player.diamonds));
    putMember(info, "UserEnergy", text(player.energy));
    // Seconds, taken from the stored anchor. Energy::refill should have run for this request
    // first; otherwise UserEnergy above misses the points already earned, while the countdown
    // looks right.
    putMember(info, "UserAddEnergyTimer",
              text(Energy::secondsToNextPoint(player, rules, context.now)));
    putMember(info, "UserAddEnergyInterval", text(rules.refillSeconds));
    putMember(info, "UserMaxEnergyCount", text(rules.maxEnergy));
    putMember(info, "ExtraEnergyCount", text(player.extraEnergy));
    // Despite its key, this carries the skill's cooldown in minutes, unlike the energy timer
    // above, which is in seconds.
    putMember(info, "ExtraEnergyInterval", text(skillCooldownMinutes(player, context.now)));
    putMember(info, "CurTaskLevel", text(player.currentLevel));
    // Tells what this request has just opened, whereas MaxTaskLevel below is the highest level
    // reached so far.
    putMember(info, "NewUnLockLevelTag", text(unlocks.level));
    putMember(info, "MaxTaskLevel", text(player.maxLevel));
    putMember(info, "WinStreak", text(player.winStreak));
    putMember(info, "CurTaskChapter", text(player.currentChapter));
    putMember(info, "NewUnLockChapterTag", text(unlocks.chapter));
    putMember(info, "MaxTaskChapter", text(player.maxChapter));
    putMember(info, "PlayerTitleTag", text(titleTag(player, rules)));
    putMember(info, "LastUseProps", text(player.lastUsedProps));
    putMember(info, "userPropsItem", propsList(player, content));
    putMember(info, "userAdditionalPropsItem", additionalPropsList(content));
    putMember(info, "userSkillsItem", skillsList(player, content));
    putMember(info, "PlayerStatistics", PlayerStatistics::overall(player));
    return info;
}

}  // namespace gameserver
