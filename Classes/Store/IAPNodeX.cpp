/*
 * Passes a purchase to the platform bridge and relays each answer to the delegate given with the
 * order; an answer without a delegate is dropped.
 */
#include "Store/IAPNodeX.h"

#include <new>

#include "Store/IAPNodeXDelegate.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/base/CreateAutoreleased.h"

IAPNodeX* IAPNodeX::create() {
    return orv::createAutoreleased(new (std::nothrow) IAPNodeX(), &IAPNodeX::init);
}

void IAPNodeX::buyProduct(int product, IAPNodeXDelegate* delegate) {
    // Product and delegate are stored before the bridge is called, so that an answer arriving
    // during the call already finds them. Product 1 is order 0 there.
    curProduct_ = product;
    delegate_ = delegate;
    MMStoreBeginPayOrder(product - 1, this);
}

void IAPNodeX::ipaManagerPrepareGetProductsList() {
    if (delegate_)
        delegate_->prepareGetProductsList(this);
}

void IAPNodeX::ipaManagerGetProductsListFinished(bool ok) {
    if (delegate_)
        delegate_->getProductsListFinished(this, ok);
}

void IAPNodeX::ipaManagerPrepareBuyChoosenProduct() {
    if (delegate_)
        delegate_->prepareBuyChoosenProduct(this);
}

void IAPNodeX::ipaManagerBuyChoosenProductFailed(int error) {
    if (delegate_)
        delegate_->buyChoosenProductFailed(this, error);
}

void IAPNodeX::ipaManagerBuyChoosenProductSuccess(const std::string& receipt) {
    if (delegate_)
        delegate_->buyChoosenProductSuccess(this, receipt);
}
