#pragma once

namespace orv {
class Array;
}

class LoadingObject;

// Told by a LoadingObject about its queue. Both do nothing unless overridden.
class LoadingObjectDelegate {
public:
    virtual ~LoadingObjectDelegate() = default;

    // The queue has run out (`result` true), or a login or card-data reply
    // could not be applied (`result` false): the player data was left as it
    // was and the queue stopped at that request, whose retry
    // (GameRequestManager::requestLastRequestAgain) lands here again.
    virtual void loadingObjectEnd(LoadingObject* loadingObject, bool result) {
        (void)loadingObject;
        (void)result;
    }
    // The new-resource list ("ClientResources") arrived; the queue waits.
    // `resources` is borrowed for the call and may be null.
    virtual void loadingObjectGetNewAssetsEnd(LoadingObject* loadingObject, orv::Array* resources) {
        (void)loadingObject;
        (void)resources;
    }
};
