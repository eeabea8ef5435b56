#pragma once

#include <string>

class IAPNodeX;

// What a real-money purchase tells whoever started it. The product-list
// operations are never called by the carrier payment.
// Every operation does nothing unless overridden.
class IAPNodeXDelegate {
public:
    virtual ~IAPNodeXDelegate() = default;
    virtual void prepareGetProductsList(IAPNodeX* node) { (void)node; }
    virtual void getProductsListFinished(IAPNodeX* node, bool ok) {
        (void)node;
        (void)ok;
    }
    virtual void prepareBuyChoosenProduct(IAPNodeX* node) { (void)node; }
    // The payment failed or was cancelled; `error` is the purchase error
    // type (0 for the carrier payment). Nothing was paid.
    virtual void buyChoosenProductFailed(IAPNodeX* node, int error) {
        (void)node;
        (void)error;
    }
    // The payment went through; `receipt` is the text the server verifies.
    virtual void buyChoosenProductSuccess(IAPNodeX* node, const std::string& receipt) {
        (void)node;
        (void)receipt;
    }
};
