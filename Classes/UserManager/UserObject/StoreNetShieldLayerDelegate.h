#pragma once

// Told when the player asks a shield layer to try a failed request again.
// Does nothing unless overridden.
class StoreNetShieldLayerDelegate {
public:
    virtual ~StoreNetShieldLayerDelegate() = default;
    virtual void storeNetShieldLayerRetryRequest() {}
};
