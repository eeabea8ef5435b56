#pragma once

#include "HelperClass/OPLayer.h"

namespace orv {
class Scene;
}

class GameRequestModel;

// The scene between the map and a game, and between one game and the next.
// Behind the closed curtain it sends the finished game's record, fetches the
// next game's level data, charges again the props of a restarted game and
// decides where the player goes: the game, a resource download, or the map.
// Invariants:
// - It never animates the curtain on arrival: arriving closed, its requests
//   start on the next frame.
// - The request queue is decided once, from the game record, when the
//   curtain has closed.
class GameLoadingLayer : public OPLayer {
public:
    // A new scene holding one game loading layer. Returns an autoreleased
    // object.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static GameLoadingLayer* create();

    bool isNeedLoadingAnimation() override { return false; }

    // The queue the record asks for, first rule that applies. Returns an
    // autoreleased object.
    static GameRequestModel* buildRequestQueue();
    static bool isNeedLoadingLevelData();
    static bool isNeedSendGameEndData();
    void startNetworkMission();

    // Charges again, as far as the coins reach and in prop-kind order, the
    // props of the last game; the paid ones become the chosen props.
    static void rechargeLastUsedProps();

    static void goGameLayer();
    static void goMainLayer();

    void loadingSpriteAppearAnimationEnd() override;
    void loadingSpriteNetworkRequestEnd() override;
    void loadingSpriteDownloadSuccess() override;

protected:
    GameLoadingLayer() = default;

private:
    void decideAfterRequests();
};
