#include "handlers/LoginHandler.h"

#include "UserManager/SocialName.h"

#include "game/Energy.h"
#include "game/MapView.h"
#include "game/PlayerFactory.h"
#include "game/PlayerView.h"
#include "game/Refusal.h"
#include "game/RequestFields.h"
#include "game/SignIn.h"
#include "util/SecureRandom.h"
#include "util/Sha256.h"

namespace gameserver {

namespace {

constexpr std::size_t kMaxDeviceId = 128;
// A social name as sent is read up to this, then fitted.
constexpr std::size_t kMaxSentName = 4096;

}  // namespace

// The device id keys the player. The login content also carries the social
// network's access token ("UserToken"); it is neither stored nor logged.
void LoginHandler::handle(CommandContext& context) {
    RequestFields fields = RequestFields::parse(context.request.content);
    std::string device = fields.text("DeviceMacID", kMaxDeviceId);
    if (device.empty()) {
        throw Refusal("DeviceMacID is empty");
    }
    // The name is sent again at every login: one that does not fit is fitted
    // (well-formed UTF-8 within 64 bytes, cut between characters) rather
    // than refused, which would lock the player out for good, and no
    // ill-formed text reaches the rankings every player is sent.
    std::string socialName =
        fields.has("SocialName") ? SocialName::fitted(fields.text("SocialName", kMaxSentName)) : "";

    std::optional<PlayerRecord> found = context.store.playerByDevice(device);
    bool isNew = !found;
    PlayerRecord player = isNew ? PlayerFactory::create(context.store, context.content, device,
                                                        socialName, context.now)
                                : std::move(*found);
    Energy::refill(player, context.content.rules(), context.now);
    if (!socialName.empty()) {
        player.nickname = socialName;
    }
    int place = context.store.coinPlace(player);
    player.rankChange = isNew ? 0 : player.rankPlace - place;
    player.rankPlace = place;
    context.store.savePlayer(player);

    // A fresh token on every login; the one before stops working.
    std::string token = SecureRandom::hexToken(16);
    context.store.setTokenDigest(player.id, sha256Hex(token));
    context.loggedPlayer = player.id;

    const Content& content = context.content;
    std::int64_t today = SignIn::dayNumber(context.now, context.settings.dayOffsetMinutes);
    Json::Value& reply = context.reply;
    reply["userBaseInfo"] = PlayerView::userBaseInfo(context, player, token, PlayerView::Unlocks{});
    reply["MapArray"] =
        MapView::mapArray(content, player, context.store.treasureProgress(player.id));
    reply["systemGoods"] = content.systemGoodsReply();
    reply["logins"] = SignIn::logins(player, content, today);
    Json::Value phoneCards(Json::objectValue);
    phoneCards["phoneCards"] = content.rules().phoneCards;
    reply["phoneCards"] = phoneCards;
}

}  // namespace gameserver
