#pragma once

#include <functional>
#include <string>

#include "NetworkManager/GameRequestManagerDelegate.h"

namespace orv {
class Array;
class Dictionary;
class Ref;
}  // namespace orv

class SystemGoodsModel;

// One purchase between a store panel and the game server. It makes itself
// the request manager's delegate for the purchase, listens for the request
// error notification (an answer that never came) and tells its owner how the
// purchase ended. A purchase the server accepted replaces the user record
// with the server's; nothing else ever changes a balance.
// Invariants:
// - At most one purchase waits; send() and retry() while one waits do
//   nothing.
// - retry() sends the kept message again, byte for byte, request id
//   included, so a purchase whose answer was lost is applied once.
// - The owner hears exactly one outcome per send() or retry().
// Does not retain the owner; the owner stops the link before it goes.
class StorePurchaseLink : public GameRequestManagerDelegate {
public:
    enum class Outcome { kBought, kRefused, kLost };
    // `reply` is the server's answer (borrowed; null when lost or refused on
    // the device).
    using Handler = std::function<void(Outcome, orv::Dictionary* reply)>;

    // `owner` keys the notification observer.
    StorePurchaseLink(orv::Ref* owner, Handler handler);
    ~StorePurchaseLink() override;

    // One "BuyGoodsItems" entry of catalogue record `goods`: "IAPType" "3"
    // with the receipt for real money, "1" otherwise. Returns an
    // autoreleased object.
    static orv::Dictionary* item(const SystemGoodsModel* goods, int count,
                                 const std::string& receipt = std::string());
    // Sends a purchase of `items` (borrowed).
    void send(orv::Array* items);
    // Sends the last purchase again.
    void retry();
    bool isWaiting() const { return waiting_; }
    // Whether a purchase was sent and retry() has something to send.
    bool canRetry() const;
    // Forgets a waiting purchase without telling the owner.
    void stop();

    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override;

private:
    void begin();
    void finish(Outcome outcome, orv::Dictionary* reply);

    orv::Ref* owner_;
    Handler handler_;
    bool waiting_ = false;
    bool observing_ = false;
    bool sent_ = false;
};
