#pragma once

#include <string>
#include <vector>

#include "orv/scene/Node.h"

namespace orv {
class Sprite;
}  // namespace orv

// The landscape behind the card table: one of four sceneries in three depth
// layers, with a pedestal under each bundle and a row of ground tiles. It
// also carries the entrance of every game: the table starts one screen to
// the right and slides in while the layers slide away at their own speeds;
// the end of that slide starts the game.
// Invariants:
// - The scenery's sheet ("<resource>.plist") is loaded while the scenery
//   lives and released, with its texture and the picture files its builder
//   loaded, when it is destroyed.
// - A type outside 0..3 builds no layers and never slides (the level data
//   gives 0..3).
// - The slide ends once, in environmentMoveFinish().
// Does not retain the moved node.
class EnvironmentObjectV2 : public orv::Node {
public:
    enum EnvironmentType {
        kDesertForest = 0,
        kGroundRiver = 1,
        kPalace = 2,
        kKunlunMountain = 3,
    };

    // The scenery of `type` (0 for a new player whatever the type) for the
    // game layer `movedNode`, which it places one screen to the right.
    // Returns an autoreleased object.
    static EnvironmentObjectV2* create(int type, orv::Node* movedNode);
    ~EnvironmentObjectV2() override;

    virtual bool initEnvironment(int type, orv::Node* movedNode);

    virtual const std::string& getResourceStr() const { return resourceStr_; }
    virtual void setResourceStr(const std::string& name) { resourceStr_ = name; }

    int getEnvironmentType() const { return type_; }
    orv::Node* getFrontLayer() const { return frontLayer_; }
    orv::Node* getMiddleLayer() const { return middleLayer_; }
    orv::Node* getFarLayer() const { return farLayer_; }
    float getScreenOffset() const { return kScreenOffset; }
    float getMiddleOffset() const { return middleOffset_; }
    bool isMoveFinished() const { return moveFinished_; }
    // The background music the scenery plays: 2 for the desert, else 1.
    std::string getBgMusicPath() const;

    // The slide: the table comes in, the layers move away, the music starts.
    void environmentBeginMove();
    // The slide has ended; the controller starts the game.
    void environmentMoveFinish();

    void init_DesertForest();
    void init_GroundRiver();
    void init_Palace();
    void init_KunlunMountain();
    void desertForest_RunMoveAction();
    void groundRiver_RunMoveAction();
    void palace_RunMoveAction();
    void kunlunMountain_RunMoveAction();

    static constexpr float kMoveDuration = 4.0f;
    static constexpr float kScreenOffset = 480.0f;
    static constexpr float kMiddleOffset = 110.0f;
    static constexpr float kPalaceMiddleOffset = 60.0f;
    static constexpr float kFarOffset = 220.0f;
    static constexpr int kGroundTileCount = 16;

protected:
    EnvironmentObjectV2() = default;

private:
    void loadSheet(const std::string& resource);
    orv::Sprite* addPicture(orv::Node* layer, const std::string& file, const orv::Point& anchor,
                            const orv::Point& position, int zOrder = 0);
    orv::Sprite* addFrame(orv::Node* layer, const std::string& frame, const orv::Point& anchor,
                          const orv::Point& position, int zOrder = 0);
    void addPedestals(const char* pattern, float y);
    orv::Node* addGroundTiles(const std::string& frame, float step, int zOrder);
    void runMoveActions(bool moveFarLayer);

    orv::Node* movedNode_ = nullptr;
    orv::Node* frontLayer_ = nullptr;
    orv::Node* middleLayer_ = nullptr;
    orv::Node* farLayer_ = nullptr;
    int type_ = 0;
    float moveDuration_ = kMoveDuration;
    float middleOffset_ = kMiddleOffset;
    std::string resourceStr_;
    // The separate picture files loaded by the builder, freed with the scenery.
    std::vector<std::string> pictureFiles_;
    bool moveFinished_ = false;
};
