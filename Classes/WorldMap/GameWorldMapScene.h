#pragma once

#include <string>

#include "GameScene/HudObject/MapPropsViewDelegate.h"
#include "HelperClass/OPLayer.h"
#include "NetworkManager/GameRequestManagerDelegate.h"
#include "Social/LoginRewardHost.h"
#include "Social/UserRankLayerDelegate.h"
#include "Store/StoreObjectDelegate.h"
#include "Store/UserHudDelegate.h"
#include "VideoManager/VideoPlayerDelegate.h"
#include "WorldMap/LevelTreasureInfoNodeDelegate.h"
#include "WorldMap/MapIllustrationLayerDelegate.h"
#include "WorldMap/MapPanelHost.h"
#include "orv/base/RefPtr.h"
#include "orv/widgets/ScrollViewDelegate.h"

namespace orv {
class Layer;
class Menu;
class Node;
class Ref;
class Scene;
class ScrollView;
}  // namespace orv

class DenseFogNode;
class GameAlterView;
class ImmortalSkillNode;
class LevelTreasureInfoNode;
class LoginRewardLayer;
class MapIllustrationLayer;
class MapLevelNode;
class MapPropsView;
class SocailMessageBox;
class UserRankLayer;
class VideoPlayer;

// The screen between games: one chapter's map scrolled vertically, a node
// per level with footprints between them, the fog over what lies below the
// last open level, the genie walking the footprints, ambient effects and
// music, the row of buttons and the genie-skill drawer. A tap on an open
// level opens its treasure panel; coming back from a game the scene plays,
// in order, the daily reward, the story of a finished level or chapter, the
// walk to the level just unlocked and that level's reveal. The level nodes
// and the walk live in GameWorldMapManager, which this scene drives.
// Invariants:
// - Taps on the map reach the level nodes only while the touch flag is on
//   (off while a panel over the whole map has the player's attention).
// - Automatic scrolling never shows a higher part of the map than the view
//   already shows, once the view has left the map's bottom.
// - Leaving the map stops its music and effects; the scene's atlases and
//   map pictures are released when it is destroyed.
// - At most one treasure panel, one entry panel, one story layer, one
//   video and one of each social panel (ranking, mail, sign-in board) run at
//   a time; the wheel turns the map only while none of the panels or
//   stories covers it.
// - The scene leaves once (for a game or the chapter overview); the map data
//   of its level nodes and walk is cleaned before it goes.
// Retains its video player, the genie skill's waiting alert and the mail
// panel while they run. Registers itself with the map manager, which does not retain it.
class GameWorldMapScene : public OPLayer,
                          public orv::ScrollViewDelegate,
                          public VideoPlayerDelegate,
                          public LoginRewardHost,
                          public GameRequestManagerDelegate,
                          public UserRankLayerDelegate,
                          public MapPropsViewDelegate,
                          public LevelTreasureInfoNodeDelegate,
                          public MapIllustrationLayerDelegate,
                          public MapPanelHost,
                          public StoreObjectDelegate,
                          public UserHudDelegate {
public:
    enum ButtonTag {
        kFriendsTag = 10,
        kStoreTag = 11,
        kSettingsTag = 12,
        kMessagesTag = 17,
        kChaptersTag = 18,
    };
    enum ExitTarget { kExitNone = 0, kExitGame = 1, kExitChapters = 2 };
    enum Music { kMusicNone = 0, kMusicUpper = 1, kMusicLower = 2 };
    // The story kinds of a map illustration.
    enum IllustrationType {
        kChapterOpening = 1,
        kLevelStart = 2,
        kLevelFinish = 3,
        kWalkEvent = 4,
    };
    static constexpr int kTouchPriority = 1;
    static constexpr int kHudZOrder = 3344;
    static constexpr int kOverlayZOrder = 1000;
    // The scroll offset where the upper map's music gives way to the lower's.
    static constexpr float kMusicBoundary = -3750;

    // A new scene holding one map. Returns an autoreleased object.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static GameWorldMapScene* create();
    ~GameWorldMapScene() override;
    bool init() override;

    // --- leaving ------------------------------------------------------------------
    // Stops the map's sound, records the game and closes the curtain; the
    // game loading scene follows. The energy check comes before, in the map
    // manager's enterGame().
    void enterGame(int level, int tag);
    // To the chapter overview behind the curtain.
    void enterMapThumbnailScene();

    // --- scrolling and the genie -------------------------------------------------------
    // Centres map height `y`, never moving the view to a higher part of the
    // map than it shows once it has left the bottom.
    void autoScrollViewToPos(float y, bool animated);
    void updateImmortalPosition(const orv::Point& point, const orv::Point& offset);
    void immortalSpriteWalkDestination(const orv::Point& point, const orv::Point& offset,
                                       float seconds);

    // --- panels ----------------------------------------------------------------------------
    void clickMapLevelNode(MapLevelNode* node);
    void showMapPropsView(int level, int tag);
    void showGameStore(int tab);
    // The energy prompt, after the alert that energy is short.
    void showGameStoreObject();
    void showNoEnergyAlert();
    // The friends ranking, which asks the server for its lists itself.
    void showRankLayer();
    void showMessageBox();
    void playerUseImmortalSkill(int skill);
    void updateImmortalBtn();

    // --- stories and videos -----------------------------------------------------------
    void playerMapLevelVideo(int level);
    void showIllustrationLayer(int chapter, int level, int type);
    // What follows the end of a story of `type`; `lastKind` is the kind of
    // its last dialogue entry (8 leaves for the chapter overview).
    void illustrationFinished(int type, int lastKind);

    // --- coming back to the map -----------------------------------------------------
    // The return steps: reward, energy alert, finished chapter or level,
    // the chapter opening or the walk, the ambient sounds.
    void runArrivalSteps();
    // The sign-in board has closed: the return steps run again.
    void loginRewardLayerClosed() override;

    // --- music ----------------------------------------------------------------------------
    void playMusic(float offsetY, float delay);
    void changeBackgroundMusic();
    void beginEnvironmentMusic();
    void pauseMapMusic();
    void resumeMapMusic();

    // --- delegate roles -----------------------------------------------------------------
    void scrollViewDidScroll(orv::ScrollView* view) override;
    void videoPlayerPlayFinished() override;
    void requestDataBegin(_RequestServerType type) override;
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override;
    // A request's answer was lost: the genie skill's waiting alert gives way
    // to a line saying so.
    void requestLost();
    void mapPropsViewClosed() override;
    void mapPropsViewShowGameStore() override {}
    void levelTreasureInfoNodeShowEnd() override {}
    void levelTreasureInfoNodehideEnd() override;
    void userHudRegisterFirstReponser(UserHud* hud) override;
    void userHudResignedFirstReponser(UserHud* hud) override;
    void storeObjectClosed(StoreObject* store) override;
    void userRankLayerClosed(UserRankLayer* layer) override;
    void mapIllustrationLayerBeginShow(MapIllustrationLayer*) override {}
    void mapIllustrationLayerShowFinish(MapIllustrationLayer* layer) override;
    // The level panels' host: the energy check into a game, the entry panel
    // after a treasure is chosen, the store.
    bool panelEnterGame(int level, int treasureTag) override;
    void panelShowPropsView(int level, int treasureTag) override;
    void panelShowGameStore(int tab) override;
    void gameNewAlterNodeAppeared() {}
    void gameNewAlterNodeDisappeared() {}
    void mapLevelDescripNodeDisappeared() {}

    // --- the curtain and the stage ---------------------------------------------------
    void loadingSpriteAppearAnimationEnd() override;
    void loadingSpriteDisappearAnimationEnd() override;
    bool onTouchBegan(orv::Touch* touch) override;
    void onTouchMoved(orv::Touch* touch) override;
    void onTouchEnded(orv::Touch* touch) override;
    void onTouchCancelled(orv::Touch* touch) override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;

    // --- state ------------------------------------------------------------------------------
    orv::Node* getContentLayer() const { return contentLayer_; }
    // The player's games and win streaks (MapStatisticsFigure).
    orv::Node* getStatisticsFigure() const { return statisticsFigure_; }
    orv::ScrollView* getMapScrollView() const { return scrollView_; }
    DenseFogNode* getFogNode() const { return fogNode_; }
    float getMapHeight() const { return mapHeight_; }
    ImmortalSkillNode* getSkillNode() const { return skillNode_; }
    LevelTreasureInfoNode* getTreasureInfoNode() const { return treasureInfoNode_; }
    MapPropsView* getPropsView() const { return propsView_; }
    MapIllustrationLayer* getIllustrationLayer() const { return illustrationLayer_; }
    // The open friends ranking, or null.
    UserRankLayer* getRankLayer() const { return rankLayer_; }
    // The day's sign-in board while it is open, or null.
    LoginRewardLayer* getSignInBoard() const { return signInBoard_; }
    // The mail panel while it is on the map, or null.
    SocailMessageBox* getMessageBox() const;
    orv::Node* getMapImmotalSprite() const { return genieNode_; }
    orv::Menu* getButtonMenu() const { return buttonMenu_; }
    bool getTouchFlag() const { return touchFlag_; }
    int getChapter() const { return chapter_; }
    int getMusicChoice() const { return musicChoice_; }
    bool isMusicPaused() const { return musicPaused_; }
    int getExitTarget() const { return exitTarget_; }
    bool isVideoPlaying() const;
    // The alert shown last by the map (energy, a panel not there yet), or
    // null once it has gone.
    GameAlterView* getLastAlert() const;
    // The alert shown while the genie-skill request runs, or null.
    GameAlterView* getWaitingAlert() const { return waitingAlert_; }

protected:
    GameWorldMapScene() = default;

private:
    void loadAtlases();
    void buildMapPictures();
    void buildAmbientEffects();
    void buildGenie();
    void buildWalletLine();
    void buildStatisticsFigure();
    void buildButtonMenu();
    void clickButton(orv::Ref* item);
    void showAlert(const std::string& text, orv::SEL_CallFunc then = nullptr);
    // The wheel turns the map only while no panel or story covers it.
    void updateWheel();
    void raiseOverHud(orv::Node* panel);
    void playEnvironmentSound();
    void removeWaitingAlert();
    void releaseVideoPlayer();
    void releaseResources();

    orv::Node* contentLayer_ = nullptr;
    orv::ScrollView* scrollView_ = nullptr;
    DenseFogNode* fogNode_ = nullptr;
    float mapHeight_ = 0;
    ImmortalSkillNode* skillNode_ = nullptr;
    LevelTreasureInfoNode* treasureInfoNode_ = nullptr;
    MapPropsView* propsView_ = nullptr;
    MapIllustrationLayer* illustrationLayer_ = nullptr;
    UserRankLayer* rankLayer_ = nullptr;
    LoginRewardLayer* signInBoard_ = nullptr;
    orv::RefPtr<SocailMessageBox> messageBox_;
    orv::Node* genieNode_ = nullptr;
    orv::Menu* buttonMenu_ = nullptr;
    orv::Node* walletHud_ = nullptr;
    orv::Node* statisticsFigure_ = nullptr;
    bool touchFlag_ = true;
    int musicChoice_ = kMusicNone;
    int chapter_ = 1;
    bool musicPaused_ = false;
    GameAlterView* waitingAlert_ = nullptr;
    int exitTarget_ = kExitNone;
    VideoPlayer* videoPlayer_ = nullptr;
    bool arrived_ = false;
};
