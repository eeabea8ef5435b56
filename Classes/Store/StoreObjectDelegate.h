#pragma once

class StoreObject;

// Told when a store it opened has flown out, just before the store removes
// itself. Does nothing unless overridden.
class StoreObjectDelegate {
public:
    virtual ~StoreObjectDelegate() = default;
    virtual void storeObjectClosed(StoreObject* store) { (void)store; }
};
