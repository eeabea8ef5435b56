#pragma once

#include <string>

// What the platform bridge tells the object that started a carrier payment
// (the store's purchase node). The bridge keeps one current order and tells
// it the result once.
// Invariant: an order that goes away while it is current is forgotten by the
// bridge (the destructor sees to it), so a late result reaches nobody instead
// of a destroyed object.
class CarrierPayOrder {
public:
    virtual ~CarrierPayOrder();

    // The payment went through; `receipt` is the text the server verifies
    // ("Android" for the carrier payment).
    virtual void ipaManagerBuyChoosenProductSuccess(const std::string& receipt) = 0;
    // The payment failed or was cancelled; `error` is the purchase error type
    // (0 for the carrier payment).
    virtual void ipaManagerBuyChoosenProductFailed(int error) = 0;
};
