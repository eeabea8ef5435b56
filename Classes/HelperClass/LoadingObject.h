#pragma once

#include "HelperClass/LoadingObjectDelegate.h"
#include "NetworkManager/GameRequestManagerDelegate.h"
#include "orv/scene/Node.h"

namespace orv {
class Dictionary;
}

class GameRequestModel;

// Works through a loading screen's queue of server requests, one at a time:
// it registers itself as the request manager's delegate before each request,
// applies each reply to the player data (user record, map, catalogue, game
// record) and tells its own delegate when the queue has run out.
// Invariants:
// - A reply is applied whole or not at all: a login reply without
//   "userBaseInfo", and a card-data reply that failed or lacks its level
//   data, leave the records as they were, stop the queue and are reported
//   with loadingObjectEnd(self, false).
// - Owns its queue. Does not retain its delegate. When it goes it stops
//   being the request manager's delegate (if it still is).
// HTTP failures do not reach it: the request manager posts
// "RequestErrorNotification" and the retry's reply lands here as usual.
class LoadingObject : public orv::Node, public GameRequestManagerDelegate {
public:
    // Returns an autoreleased object.
    static LoadingObject* createLoadingObject();
    ~LoadingObject() override;

    bool init() override;

    virtual LoadingObjectDelegate* getLoadingObjectDelegate() const { return delegate_; }
    // Does not retain the delegate.
    virtual void setLoadingObjectDelegate(LoadingObjectDelegate* delegate) { delegate_ = delegate; }
    virtual GameRequestModel* getGameRequestModel() const { return queue_; }
    // Retains the queue and releases the previous one.
    virtual void setGameRequestModel(GameRequestModel* queue);

    // Runs `queue` (it must be given); an empty one ends at once.
    void startNetworkMission(GameRequestModel* queue);
    // Pops one request type and starts its request; types without a step
    // start nothing.
    void startOneNetworkMission();
    // Tells the delegate loadingObjectEnd(this, result).
    void networkMissionEnd(LoadingObject* sender, bool result);

    // --- GameRequestManagerDelegate ----------------------------------------------
    void requestDataBegin(_RequestServerType type) override;
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override;

protected:
    LoadingObject() = default;

private:
    // The steps, one per request type of a queue.
    void loadingAppData();
    void loadingLevelData();
    void loadingSendGameEndData();
    void loadingGameRestart();
    void loadingRequestNewAssets();
    void registerWithRequestManager();

    // How each reply is applied; false when it could not be.
    bool applyLoginReply(orv::Dictionary* reply);
    bool applyCardDataReply(bool success, orv::Dictionary* reply);
    void applyGameResultReply(bool success, orv::Dictionary* reply);
    void goOn();

    LoadingObjectDelegate* delegate_ = nullptr;
    GameRequestModel* queue_ = nullptr;
};
