#include "handlers/ResultHandler.h"

#include <algorithm>

#include "game/Energy.h"
#include "game/PlayerStatistics.h"
#include "game/PlayerView.h"
#include "game/Refusal.h"
#include "game/RequestFields.h"
#include "game/ScoreLimit.h"
#include "game/Wallet.h"
#include "protocol/WireCipher.h"

namespace gameserver {

namespace {

constexpr int kVictory = 3;
constexpr int kAllStars = 7;
// The top row of the game's score-to-coin table: the most a score converts to.
constexpr int kMostCoinsForScore = 400;

// The figures of a finished game as the game reports them.
struct GameResult {
    int score = 0;
    int coins = 0;
    int combo = 0;
    int endType = 0;
    bool costsEnergy = false;
    int usedProps = 0;
    int extraProp = -1;
    int stars = 0;
    std::vector<int> bundleTreasures;

    bool won() const { return endType == kVictory; }
};

// The result must answer the task this player was given, once.
const TaskRecord checkedTask(CommandContext& context, const RequestFields& fields) {
    std::string transaction = fields.text("TransactionID", 64);
    std::int64_t check = fields.integer64("TransactionID1");
    std::int64_t expected = 0;
    if (!checkValue(transaction, expected) || check != expected) {
        throw Refusal("TransactionID1 does not match TransactionID");
    }
    std::optional<TaskRecord> task = context.store.task(context.player->id);
    if (!task || task->transactionId != transaction) {
        throw Refusal("no such game was given to this player");
    }
    if (task->used) {
        throw Refusal("the result of this game was already accepted");
    }
    if (fields.integer64("TaskID") != task->taskId ||
        fields.integer64("TaskCardsID") != task->cardsId) {
        throw Refusal("TaskID or TaskCardsID does not match the game given");
    }
    return *task;
}

GameResult readResult(const RequestFields& fields) {
    GameResult r;
    r.score = fields.integer("TotalScore", 0, 100000000);
    r.coins = fields.integer("TotalSilver", 0, 10000000);
    r.combo = fields.integer("LongestRun", 0, 100000);
    fields.integer("MaxMultiplier", 0, 100000);
    fields.integer("BWin", 0, 1);
    r.endType = fields.integer("FailureReason", 0, 4);
    r.costsEnergy = fields.integer("IsCostHP", 0, 1) == 1;
    r.usedProps = fields.integer("UsedProps", 0, 31);
    r.extraProp = fields.integer("UseExtraProps", -1, 3);
    static const char* kStars[] = {"Star0", "Star1", "Star2"};
    for (int i = 0; i < 3; ++i) {
        if (fields.integer(kStars[i], 0, 1) == 1) {
            r.stars |= 1 << i;
        }
    }
    for (int i = 1; i <= 7; ++i) {
        std::string key = "C" + std::to_string(i) + "BTag";
        int tag = fields.integer(key.c_str(), -1, 1000000);
        if (tag != -1) {
            r.bundleTreasures.push_back(tag);
        }
    }
    return r;
}

// The coins a game reports come from the treasures under its bundles and
// the conversion of its score; more than both can give is refused (the
// level's own reward is added here, not reported).
void checkCoins(const Content& content, const TaskRecord& task, const GameResult& result) {
    int most = kMostCoinsForScore;
    if (const LevelDef* level = content.level(task.level)) {
        for (int coins : level->bundleCoins) {
            most += std::max(coins, 0);
        }
    }
    if (result.coins > most) {
        throw Refusal("TotalSilver is more than this level can give");
    }
}

// The score a game reports is bounded by the game's scoring rules for the
// level's time and a full table (the tutorial games are levels too).
void checkScore(const Content& content, const TaskRecord& task, const PlayerRecord& player,
                const GameResult& result) {
    const LevelDef* level = content.level(task.level);
    if (level && result.score > ScoreLimit::most(content, *level, player.winStreak)) {
        throw Refusal("TotalScore is more than this level can give");
    }
}

// What was used during the game is paid now: the props at their coin price
// and the extra prop at its diamond price, as far as the balance goes (the
// game only lets a player take what they can pay). An extra prop bought
// during the game (a purchase) was paid then; when the game reports that it
// never used it (the purchase's answer was lost and the player closed the
// offer) its diamonds go back.
void chargeForProps(CommandContext& context, const TaskRecord& task, const GameResult& result) {
    PlayerRecord& player = *context.player;
    for (int kind = 0; kind < 5; ++kind) {
        if (result.usedProps & (1 << kind)) {
            int price = context.content.propItem(kind)->useCoins;
            if (player.coins >= price) {
                player.coins -= price;
            }
        }
    }
    if (task.extraPropPaid >= 0) {
        const AdditionalPropDef* paid = context.content.additionalProp(task.extraPropPaid);
        if (paid && result.extraProp < 0) {
            Wallet::credit(player.diamonds, paid->needDiamonds);
        }
    } else if (result.extraProp >= 0) {
        const AdditionalPropDef* prop = context.content.additionalProp(result.extraProp);
        if (prop && player.diamonds >= prop->needDiamonds) {
            player.diamonds -= prop->needDiamonds;
        }
    }
}

void applyTutorial(CommandContext& context, const TaskRecord& task, PlayerView::Unlocks& unlocks) {
    PlayerRecord& player = *context.player;
    if (player.currentLevel != task.level) {
        return;
    }
    // After the two tutorial games the player stands on level 1, which the
    // map then walks to.
    if (task.level < -3) {
        player.currentLevel = task.level + 1;
    } else {
        player.currentLevel = 1;
        unlocks.level = 1;
    }
}

void applyMapLevel(CommandContext& context, const TaskRecord& task, const GameResult& result,
                   PlayerView::Unlocks& unlocks) {
    PlayerRecord& player = *context.player;
    const Content& content = context.content;
    const LevelDef* found = content.level(task.level);
    if (!found) {
        // The content changed between the card data and the result.
        throw Refusal("the level of this game no longer exists");
    }
    const LevelDef& level = *found;
    TreasureProgress progress =
        context.store.treasure(player.id, task.level, task.treasureTag)
            .value_or(TreasureProgress{task.level, task.treasureTag, false, 0, 0});
    progress.bestScore = std::max<std::int64_t>(progress.bestScore, result.score);
    if (result.won()) {
        bool hadAllStars = progress.stars == kAllStars;
        // A star once won stays won.
        progress.stars |= result.stars;
        // The mission treasure is on the table only when the victory holds a
        // star, won now or before (the game's end sequence deals it then).
        if (progress.stars != 0) {
            progress.collected = true;
        }
        if (!hadAllStars && progress.stars == kAllStars) {
            Wallet::credit(player.diamonds, level.rewardDiamonds);
        }
        Wallet::credit(player.coins, level.rewardCoins);
        Energy::add(player, level.rewardEnergy, content.rules(), context.now);
        if (task.level == player.maxLevel && task.level < content.lastLevel()) {
            int next = task.level + 1;
            player.maxLevel = next;
            player.currentLevel = std::max(player.currentLevel, next);
            unlocks.level = next;
            int chapter = content.chapterOfLevel(next)->number;
            if (chapter > player.maxChapter) {
                player.maxChapter = chapter;
                player.currentChapter = chapter;
                unlocks.chapter = chapter;
            }
        }
    }
    context.store.saveTreasure(player.id, progress);
}

}  // namespace

ReplayKey ResultHandler::replayKey(const RequestFields& fields) const {
    // A malformed id is refused; a well-formed one does not make a new
    // result of the same game: a result answers one game, whose transaction
    // is its key, so a retry (same id) and a sending after a relaunch (a new
    // id) of the same result both get the first reply.
    RequestId::field(fields);
    return ReplayKey{fields.text("TransactionID", 64),
                     "the result of this game was already accepted", "RequestID"};
}

std::optional<AppliedRequest> ResultHandler::keptReply(StorageSession& store, std::int64_t player,
                                                       const ReplayKey& key) const {
    return store.resultReply(player, key.key);
}

void ResultHandler::keepReply(StorageSession& store, std::int64_t player, const ReplayKey& key,
                              const AppliedRequest& applied, std::int64_t now) const {
    store.keepResultReply(player, key.key, applied, now);
}

void ResultHandler::handle(CommandContext& context) {
    RequestFields fields = context.fields();
    TaskRecord task = checkedTask(context, fields);
    GameResult result = readResult(fields);
    checkCoins(context.content, task, result);
    checkScore(context.content, task, *context.player, result);
    PlayerRecord& player = *context.player;
    context.store.markTaskUsed(player.id);

    chargeForProps(context, task, result);
    Wallet::credit(player.coins, result.coins);
    player.maxScore = std::max<std::int64_t>(player.maxScore, result.score);
    player.winStreak = result.won() ? player.winStreak + 1 : 0;
    PlayerStatistics::count(context,
                            FinishedGame{task.level, result.won(), result.score, result.combo});
    player.lastUsedProps = result.usedProps;
    if (result.costsEnergy) {
        Energy::spendOne(player, context.content.rules(), context.now);
    }
    for (int tag : result.bundleTreasures) {
        context.store.addCollectedTreasure(player.id, tag);
    }
    PlayerView::Unlocks unlocks;
    if (task.level < 1) {
        applyTutorial(context, task, unlocks);
    } else {
        applyMapLevel(context, task, result, unlocks);
    }
    context.store.savePlayer(player);
    context.reply["userBaseInfo"] = PlayerView::userBaseInfo(context, unlocks);
}

}  // namespace gameserver
