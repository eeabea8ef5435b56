#include "handlers/PurchaseHandler.h"

#include "game/Energy.h"
#include "game/PlayerView.h"
#include "game/Refusal.h"
#include "game/RequestFields.h"
#include "game/RequestId.h"
#include "game/Wallet.h"
#include "protocol/WireCipher.h"
#include "util/Sha256.h"

namespace gameserver {

namespace {

constexpr Json::ArrayIndex kMaxItems = 16;
constexpr std::size_t kMaxReceipt = 16 * 1024;
// Extra props are kept in the purchase history under goods tags of their
// own: -1000 - the extra prop's tag (no goods tag is negative).
constexpr int kExtraPropGoodsTagBase = -1000;

// The catalogue decides what an item costs and how it is paid; the
// client's "FeeType" and "IAPType" are not trusted for that.
struct PurchaseItem {
    const GoodsDef* goods = nullptr;
    int count = 0;
    std::string receipt;
};

PurchaseItem readItem(const CommandContext& context, const Json::Value& value) {
    if (!value.isObject()) {
        throw Refusal("a BuyGoodsItems entry is not an object");
    }
    RequestFields fields(value);
    PurchaseItem item;
    item.goods = context.content.goodsByTag(fields.integer("GoodsTag", -1000000, 1000000));
    if (!item.goods) {
        throw Refusal("no such goods");
    }
    item.count = fields.integer("BuyCount", 1, 1000);
    item.receipt = fields.has("RequestVerifyJsonString")
                       ? fields.text("RequestVerifyJsonString", kMaxReceipt)
                       : std::string();
    return item;
}

void pay(PlayerRecord& player, FeeType fee, std::int64_t price) {
    std::int64_t& balance = fee == FeeType::Coins ? player.coins : player.diamonds;
    if (balance < price) {
        throw Refusal(fee == FeeType::Coins ? "not enough coins" : "not enough diamonds");
    }
    balance -= price;
}

void record(CommandContext& context, const PurchaseItem& item, const char* currency,
            std::int64_t cost) {
    context.store.recordPurchase(
        {context.player->id, item.goods->tag, item.count, currency, cost, context.now});
}

int propKind(int info) {
    int kind = 0;
    while (kind < 4 && (1 << kind) != info) {
        ++kind;
    }
    return kind;
}

// Props and skills rise one level per step; each step has its own price.
void buyLevels(CommandContext& context, const PurchaseItem& item) {
    PlayerRecord& player = *context.player;
    const GoodsDef& goods = *item.goods;
    std::map<int, int>& levels = goods.isSkill() ? player.skillLevels : player.propLevels;
    int key = goods.isSkill() ? goods.skillTag : propKind(goods.propsInfo);
    const ContentRules& rules = context.content.rules();
    int& level = levels.emplace(key, goods.isSkill() ? rules.newSkillLevel : rules.newPropLevel)
                     .first->second;
    if (level + item.count > goods.maxLevel) {
        throw Refusal("the upgrade goes past the highest level");
    }
    std::int64_t price = 0;
    for (int step = level; step < level + item.count; ++step) {
        price += goods.stepPrice(step);
    }
    pay(player, goods.fee, price);
    level += item.count;
    record(context, item, goods.fee == FeeType::Coins ? "coins" : "diamonds", price);
}

void buyPack(CommandContext& context, const PurchaseItem& item) {
    PlayerRecord& player = *context.player;
    const GoodsDef& goods = *item.goods;
    std::int64_t price = std::int64_t{goods.needDiamonds} * item.count;
    std::int64_t amount = std::int64_t{goods.count} * item.count;
    // Bought energy is a reserve above the cap.
    std::int64_t balance = goods.type == 1 ? player.coins : player.extraEnergy;
    if (!Wallet::fits(balance, amount)) {
        throw Refusal("the balance cannot hold that much more");
    }
    pay(player, FeeType::Diamonds, price);
    if (goods.type == 1) {
        Wallet::credit(player.coins, amount);
    } else {
        Wallet::credit(player.extraEnergy, amount);
    }
    record(context, item, "diamonds", price);
}

// The purchase's own id, or empty for an older client's device id.
std::string orderIdOf(const RequestFields& fields) {
    std::string transaction = fields.text("NewTransaction", 256);
    return RequestId::wellFormed(transaction) ? transaction : std::string();
}

// A real-money diamond pack credits diamonds once: per (player, order) when
// the purchase has its id (a carrier's receipt text is the same for every
// order), else once per receipt on the whole server.
void buyWithMoney(CommandContext& context, const PurchaseItem& item, const std::string& order) {
    if (context.settings.paymentMode == PaymentMode::Off) {
        throw Refusal("real-money purchases are switched off");
    }
    if (item.count != 1) {
        throw Refusal("a diamond pack is bought one at a time");
    }
    if (item.receipt.empty()) {
        throw Refusal("the purchase lacks its payment receipt");
    }
    if (!Wallet::fits(context.player->diamonds, item.goods->count)) {
        throw Refusal("the balance cannot hold that much more");
    }
    PaymentRecord payment;
    payment.receiptDigest = sha256Hex(item.receipt);
    payment.orderId = order;
    payment.playerId = context.player->id;
    payment.goodsTag = item.goods->tag;
    payment.diamonds = item.goods->count;
    payment.mode = paymentModeName(context.settings.paymentMode);
    payment.createdAt = context.now;
    if (!context.store.recordPayment(payment)) {
        throw Refusal("this payment was credited before");
    }
    Wallet::credit(context.player->diamonds, item.goods->count);
    record(context, item, "money", 0);
}

// An extra prop offered when a game is about to be lost: bought for the
// player's open game, once per game, at the catalogue's diamond price. The
// game's result then does not charge it again, and gives the diamonds back
// when the game reports that it never got the prop.
void buyExtraProp(CommandContext& context, const Json::Value& value) {
    RequestFields fields(value);
    const AdditionalPropDef* prop =
        context.content.additionalProp(fields.integer("AdditionalPropsTag", 0, 1000));
    if (!prop) {
        throw Refusal("no such extra prop");
    }
    if (fields.has("BuyCount") && fields.integer("BuyCount", 1, 1000) != 1) {
        throw Refusal("an extra prop is bought one at a time");
    }
    PlayerRecord& player = *context.player;
    std::optional<TaskRecord> task = context.store.task(player.id);
    if (!task || task->used) {
        throw Refusal("no game is open for an extra prop");
    }
    if (task->extraPropPaid >= 0) {
        throw Refusal("this game's extra prop was bought before");
    }
    pay(player, FeeType::Diamonds, prop->needDiamonds);
    task->extraPropPaid = prop->tag;
    context.store.putTask(*task);
    context.store.recordPurchase({player.id, kExtraPropGoodsTagBase - prop->tag, 1, "diamonds",
                                  prop->needDiamonds, context.now});
}

void checkTransaction(const RequestFields& fields) {
    std::string transaction = fields.text("NewTransaction", 256);
    std::int64_t check = fields.integer64("NewTransaction1");
    std::int64_t expected = 0;
    if (!checkValue(transaction, expected) || check != expected) {
        throw Refusal("NewTransaction1 does not match NewTransaction");
    }
}

}  // namespace

ReplayKey PurchaseHandler::replayKey(const RequestFields& fields) const {
    std::string order = orderIdOf(fields);
    return ReplayKey{order.empty() ? RequestId::field(fields) : order};
}

void PurchaseHandler::handle(CommandContext& context) {
    RequestFields fields = context.fields();
    checkTransaction(fields);
    std::string order = orderIdOf(fields);
    const Json::Value& list = fields.raw("BuyGoodsItems");
    if (!list.isArray() || list.empty() || list.size() > kMaxItems) {
        throw Refusal("BuyGoodsItems must list 1 to 16 items");
    }
    // Every item is checked and paid in turn; one refusal undoes them all.
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (list[i].isObject() && list[i].isMember("AdditionalPropsTag")) {
            buyExtraProp(context, list[i]);
            continue;
        }
        PurchaseItem item = readItem(context, list[i]);
        const GoodsDef& goods = *item.goods;
        if (goods.fee == FeeType::Money) {
            buyWithMoney(context, item, order);
        } else if (goods.isUpgrade() || goods.isSkill()) {
            buyLevels(context, item);
        } else {
            buyPack(context, item);
        }
    }
    context.store.savePlayer(*context.player);
    context.reply["userBaseInfo"] = PlayerView::userBaseInfo(context);
}

}  // namespace gameserver
