#pragma once

#include <string>

#include "VideoManager/CarrierPayOrder.h"
#include "orv/scene/Node.h"

class IAPNodeXDelegate;

// Starts the real-money purchase of a diamond pack through the carrier
// payment of the platform bridge and hands the outcome to its delegate,
// which then tells the game server about it.
// Invariants:
// - The product is the 1-based index of the pack in the diamonds tab; the
//   bridge is asked for product - 1.
// - The node is the bridge's current order from buyProduct() until the
//   result comes; going away first, it is forgotten by the bridge.
// Does not retain the delegate.
class IAPNodeX : public orv::Node, public CarrierPayOrder {
public:
    // Returns an autoreleased object.
    static IAPNodeX* create();

    int getCurProductType() const { return curProduct_; }
    void setCurProductType(int product) { curProduct_ = product; }
    IAPNodeXDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    void setDelegate(IAPNodeXDelegate* delegate) { delegate_ = delegate; }

    void buyProduct(int product, IAPNodeXDelegate* delegate);
    // Does nothing: a carrier payment cannot be called back.
    void cancelBuyCurProduct() {}

    // --- relays from the platform bridge -------------------------------------------
    void ipaManagerPrepareGetProductsList();
    void ipaManagerGetProductsListFinished(bool ok);
    void ipaManagerPrepareBuyChoosenProduct();
    void ipaManagerBuyChoosenProductFailed(int error) override;
    void ipaManagerBuyChoosenProductSuccess(const std::string& receipt) override;

protected:
    IAPNodeX() = default;

private:
    int curProduct_ = 0;
    IAPNodeXDelegate* delegate_ = nullptr;
};
