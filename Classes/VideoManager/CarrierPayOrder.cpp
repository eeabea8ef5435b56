/*
 * A destroyed order makes the bridge, if any, forget it.
 */
#include "VideoManager/CarrierPayOrder.h"

#include "VideoManager/PlatformBridge.h"

CarrierPayOrder::~CarrierPayOrder() {
    if (PlatformBridge* bridge = PlatformBridge::peekInstance())
        bridge->forgetPayOrder(this);
}
