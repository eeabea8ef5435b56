#pragma once

#include <string>

#include "HelperClass/OPLayer.h"
#include "VideoManager/VideoPlayerDelegate.h"
#include "orv/widgets/EditBoxDelegate.h"

namespace orv {
class EditBox;
class Node;
class Scene;
}  // namespace orv

class MenuItemScaleSprite;
class StoreNetShieldLayer;
class VideoPlayer;

// The app loading screen: how the player enters the game after the launch
// video. The very first launch asks for a player name, plays the start
// video, then logs in; every later launch plays the start jingle and logs in
// behind the closed curtain. Both check that the installed resources are new
// enough for the levels reached, then open the world map, or the first
// tutorial game for a player still in the tutorial.
// Invariants:
// - The screen leaves once, and only after both the 5 s jingle and a passed
//   resource check.
// - Resource versions are installed one after the other, lowest first.
// Owns the start video's player while it plays.
class AppLoadingLayer : public OPLayer, public VideoPlayerDelegate, public orv::EditBoxDelegate {
public:
    static constexpr float kJingleSeconds = 5.0f;
    static const char* const kSensitiveWordsFile;
    static const char* const kInvalidCharacterMessage;
    static const char* const kSensitiveWordMessage;

    // A new scene holding one app loading layer. Returns an autoreleased
    // object.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static AppLoadingLayer* create();
    ~AppLoadingLayer() override;
    bool init() override;

    // The first launch starts open, later ones behind a closed curtain; the
    // curtain never animates on arrival.
    bool isLoadingSpriteAppear() override;
    bool isNeedLoadingAnimation() override { return false; }

    // False when the name is not well-formed UTF-8 or a byte of it is a space
    // or ASCII punctuation; letters, digits and multi-byte characters pass.
    static bool checkNameIsValide(const std::string& name);
    // True when the name equals an entry of the sensitive-word list.
    static bool checkWordsIsSensitive(const std::string& name);
    // 1 when the installed resources suffice for the levels reached;
    // otherwise starts the next version's download and answers 0.
    int checkGameAssets();
    void playStartVideo();
    void beginRequestServer();
    void goMainLayer();
    void backgroundMusicPlayOver();

    orv::EditBox* getNameBox() const { return nameBox_; }
    MenuItemScaleSprite* getEnterButton() const { return enterButton_; }
    StoreNetShieldLayer* getMessageLayer() const { return messageLayer_; }
    bool isJingleOver() const { return jingleOver_; }

    // --- the curtain ------------------------------------------------------------------
    void loadingSpriteAppearAnimationEnd() override;
    void loadingSpriteNetworkRequestEnd() override;
    void loadingSpriteDownloadSuccess() override;

    // --- the start video and the name box -------------------------------------------------
    void videoPlayerPlayFinished() override;
    void editBoxEditingDidBegin(orv::EditBox* box) override;
    void editBoxTextChanged(orv::EditBox* box, const std::string& text) override;
    void editBoxReturn(orv::EditBox* box) override;

protected:
    AppLoadingLayer() = default;

private:
    void initLoginNode();
    void enterPressed(orv::Ref* sender);
    void playJingle();
    void sendLoginRequest();
    void resourcesChecked();

    int resourcesReady_ = 0;
    bool jingleOver_ = false;
    bool left_ = false;
    VideoPlayer* videoPlayer_ = nullptr;
    orv::Node* nameNode_ = nullptr;
    MenuItemScaleSprite* enterButton_ = nullptr;
    orv::EditBox* nameBox_ = nullptr;
    StoreNetShieldLayer* messageLayer_ = nullptr;
};
