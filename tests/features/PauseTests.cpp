/*
 * Opens the pause panel in a running game, from the background or on a map scene, and checks what
 * each button does to the game, the sound and the stored settings. Taps go through tapNode to the
 * real buttons, and panel() searches the layer to tell whether a panel is open. The panel ignores
 * touches until it has flown in, so tests that press its buttons wait for that first, mostly
 * through openPanel. Tests that loop over cases tear down the director and clear the recorded
 * audio calls after each pass, so sound counts start again from zero.
 */
#include "features/FeatureGameFixture.h"

#include "AppDelegate.h"
#include "GameScene/HudObject/PauseObject.h"
#include "UserManager/SettingsKeys.h"
#include "orv/services/FileUtils.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/ControlSlider.h"

namespace {

class PauseTest : public FeatureGameFixture {
protected:
    // A game running with energy for another, opened for play.
    void playWithEnergy(int energy = 5) {
        dealLevel(1);
        // Energy decides what the restart button does: with some left the game ends at once, with
        // 0 the panel stays and waits for the store.
        UserManager::sharedUserManager()->userModelSetUserEnergy(energy);
        startGame();
    }

    // The clock's pause button.
    void tapPause() { tapNode(timer()->getPauseItem()); }

    // Taps the middle of the node, converted from its own coordinates to the screen. The assertion
    // leaves only this helper, so after a null node the test is marked failed but the caller runs
    // on.
    void tapNode(const orv::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(node->convertToWorldSpace(
            orv::Point(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }

    // Finds the panel by type among the layer's direct children. Null means that none is open,
    // which is how the tests notice that a fly-out has finished and the panel has been removed.
    PauseObject* panel() const {
        for (orv::Node* child : layer()->getChildren()) {
            if (auto* found = dynamic_cast<PauseObject*>(child))
                return found;
        }
        return nullptr;
    }

    // Opens the panel and waits until it has flown in.
    PauseObject* openPanel() {
        tapPause();
        PauseObject* opened = panel();
        // ASSERT_NE cannot be used in a function that returns a value, so a missing panel is
        // reported here and null is returned. Callers assert on the result before using it.
        EXPECT_NE(opened, nullptr);
        if (opened)
            runUntil([opened] { return !opened->getAppearAnimation(); }, 2.0f);
        return opened;
    }

    // What the audio engine was told, in order.
    std::vector<std::string> audioOperations() const {
        std::vector<std::string> operations;
        for (const orv::AudioCall& call : audio()->calls())
            operations.push_back(call.operation);
        return operations;
    }

    // The default of -1 lies outside the volume range of 0 to 1, so a key that was never written
    // cannot be mistaken for a stored volume of 0.
    static float stored(const char* key) {
        return orv::UserDefault::getInstance()->getFloatForKey(key, -1);
    }
};

TEST_F(PauseTest, TheButtonPausesTheGameAndATouchWhileFlyingInDoesNothing) {
    playWithEnergy();
    tapPause();
    PauseObject* shown = panel();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(game()->getGamePause());
    EXPECT_TRUE(shown->getAppearAnimation());
    EXPECT_EQ(timesPlayed("UI_Scene_In.mp3"), 1u);
    // The game's clock stands while the panel flies in.
    const int seconds = timer()->getCurTime();
    // Half a second is still inside the fly-in, so the tap on continue that follows has to be
    // swallowed: same panel, no fly-out and no click sound.
    step(0.5f);
    tapNode(shown->getContinueItem());
    stepFrames(2);
    EXPECT_EQ(panel(), shown);
    EXPECT_FALSE(shown->getDisappearAnimation());
    EXPECT_EQ(timesPlayed("UI_ClickBtn_1.mp3"), 0u);
    ASSERT_TRUE(runUntil([shown] { return !shown->getAppearAnimation(); }, 1.0f));
    EXPECT_EQ(timer()->getCurTime(), seconds);

    // Shown: continue flies out first, then the game goes on.
    tapNode(shown->getContinueItem());
    stepFrames(1);
    EXPECT_TRUE(shown->getDisappearAnimation());
    EXPECT_TRUE(game()->getGamePause());
    ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 1.5f));
    EXPECT_EQ(timesPlayed("UI_Scene_Out.mp3"), 1u);
    EXPECT_FALSE(game()->getGamePause());
    // The clock is read in whole seconds, so the step is a little longer than one second to be
    // sure that a running clock shows a lower value.
    step(1.1f);
    EXPECT_LT(timer()->getCurTime(), seconds);
}

// The clock's button and going to the background both open the panel only
// while the player may act and the game is not paused already.
TEST_F(PauseTest, NeitherEntryOpensThePanelWhileInputIsLockedOrTheGameIsPaused) {
    struct Entry {
        const char* name;
        std::function<void()> open;
    };
    const Entry entries[] = {
        {"pause button", [this] { tapPause(); }},
        {"background", [] { UserManager::sharedUserManager()->applicationDidEnterBackground(); }},
    };
    struct Lock {
        const char* name;
        std::function<void(GameManager*)> lock;
        std::function<void(GameManager*)> unlock;
    };
    const Lock locks[] = {
        {"input locked", [](GameManager* g) { g->commonInterfaceHandleUserTouch(false); },
         [](GameManager* g) { g->commonInterfaceHandleUserTouch(true); }},
        {"already paused", [](GameManager* g) { g->gameStatePause(); },
         [](GameManager* g) { g->gameStateResume(); }},
    };
    // Runs each way of opening the panel against each lock, four combinations in all, and gives
    // each one a newly dealt game.
    for (const Entry& entry : entries) {
        for (const Lock& lock : locks) {
            SCOPED_TRACE(std::string(entry.name) + ", " + lock.name);
            playWithEnergy();
            lock.lock(game());
            entry.open();
            stepFrames(2);
            EXPECT_EQ(panel(), nullptr);
            EXPECT_EQ(timesPlayed("UI_Scene_In.mp3"), 0u);
            // Once the player may act again, the same entry opens it.
            lock.unlock(game());
            // This second attempt is the counter-check: without it, an entry that never opens the
            // panel at all would pass the test.
            entry.open();
            stepFrames(1);
            EXPECT_NE(panel(), nullptr);
            EXPECT_TRUE(game()->getGamePause());
            // The game and the director go before the next pass deals a new table. The recorded
            // calls are cleared as well, because the next pass again expects UI_Scene_In.mp3 to
            // have been played zero times.
            GameManager::cleanGameManager();
            orv::Director::destroyInstance();
            audio()->clearCalls();
        }
    }
}

// Minimising mid-game: the panel opens and the sound stops; coming back
// brings the sound back, but the game waits behind the panel for the player.
TEST_F(PauseTest, BackFromTheBackgroundTheSoundResumesAndTheGameStaysPaused) {
    playWithEnergy();
    AppDelegate app;
    // Drops the sounds of the game's start, since the comparison below covers the complete list of
    // calls and their order.
    audio()->clearCalls();
    app.applicationDidEnterBackground();
    PauseObject* shown = panel();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(game()->getGamePause());
    EXPECT_EQ(audioOperations(), (std::vector<std::string>{"pauseAllEffects", "playEffect",
                                                           "pauseMusic", "pauseAllEffects"}))
        << "the game pauses its effects, the panel's in-sound, then the app pauses all";

    audio()->clearCalls();
    app.applicationWillEnterForeground();
    EXPECT_EQ(audioOperations(), (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
    const int seconds = timer()->getCurTime();
    ASSERT_TRUE(runUntil([shown] { return !shown->getAppearAnimation(); }, 2.0f));
    // Two seconds with the panel fully shown would lower a running clock, so an unchanged value
    // proves that returning to the foreground did not resume the game.
    step(2.0f);
    EXPECT_EQ(panel(), shown);
    EXPECT_TRUE(game()->getGamePause());
    EXPECT_EQ(timer()->getCurTime(), seconds) << "the clock waits for the player";
    tapNode(shown->getContinueItem());
    ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 1.5f));
    EXPECT_FALSE(game()->getGamePause());
}

TEST_F(PauseTest, RestartAndReturnLeaveAtOnce) {
    struct Case {
        const char* name;
        bool restart;
    };
    for (const Case& c : {Case{"restart", true}, Case{"return", false}}) {
        SCOPED_TRACE(c.name);
        playWithEnergy();
        PauseObject* shown = openPanel();
        ASSERT_NE(shown, nullptr);
        tapNode(c.restart ? shown->getRestartItem() : shown->getReturnItem());
        stepFrames(1);
        // A single frame after the tap the panel must be gone already, unlike continue and close,
        // which fly out before the panel is removed.
        EXPECT_EQ(panel(), nullptr) << "no fly-out";
        EXPECT_EQ(timesPlayed("UI_Scene_Out.mp3"), 0u);
        // Both buttons end the game with the same type, kGameEndLeave. The restart flag is what
        // tells them apart in the record.
        EXPECT_EQ(record()->getGameRestart(), c.restart);
        EXPECT_TRUE(record()->getGameEnd());
        EXPECT_TRUE(record()->getGameTutorialRestart());
        EXPECT_EQ(record()->getGameEndType(), kGameEndLeave);
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
        audio()->clearCalls();
    }
}

TEST_F(PauseTest, RestartWithoutEnergyKeepsTheGamePaused) {
    playWithEnergy(0);
    PauseObject* shown = openPanel();
    ASSERT_NE(shown, nullptr);
    tapNode(shown->getRestartItem());
    step(1.5f);
    EXPECT_EQ(panel(), shown);
    EXPECT_EQ(shown->getPauseMenuType(), kPauseMenuWaitStore);
    EXPECT_TRUE(game()->getGamePause());
    EXPECT_FALSE(record()->getGameRestart());
    // The store's close flies the panel in again where it is.
    shown->storeObjectClosed(nullptr);
    EXPECT_TRUE(shown->getAppearAnimation());
    step(1.1f);
    EXPECT_EQ(shown->getBaseNode()->getPosition(), orv::Point(240, 160));
}

TEST_F(PauseTest, ArrowsStepTheVolumesWithinZeroToOneAndApplyThemAtOnce) {
    // The volumes start at opposite ends of the range, so the first two presses below push against
    // the upper and the lower limit.
    orv::UserDefault::getInstance()->setFloatForKey(settings_keys::kMusicVolumnSettting, 1.0f);
    orv::UserDefault::getInstance()->setFloatForKey(settings_keys::kSoundVolumnSetting, 0.0f);
    playWithEnergy();
    PauseObject* shown = openPanel();
    ASSERT_NE(shown, nullptr);
    tapNode(shown->getOptionItem());
    ASSERT_TRUE(shown->getOptionNode()->isVisible());
    EXPECT_FALSE(shown->getPauseNode()->isVisible());
    EXPECT_FLOAT_EQ(shown->getMusicSlider()->getValue(), 1.0f);
    EXPECT_FLOAT_EQ(shown->getSoundSlider()->getValue(), 0.0f);

    struct Press {
        int tag;
        float effects;
        float music;
    };
    // The rows build on one another, so their order matters. The first two presses change nothing,
    // the third takes the music slider from 1.0 to 0.9, and the fourth takes the sound slider from
    // 0.0 to 0.1 while the other stays at 0.9.
    const Press presses[] = {
        {PauseObject::kMusicRightTag, 1.0f, 0.0f},  // already at the top
        {PauseObject::kSoundLeftTag, 1.0f, 0.0f},   // already at the bottom
        {PauseObject::kMusicLeftTag, 0.9f, 0.0f},
        {PauseObject::kSoundRightTag, 0.9f, 0.1f},
    };
    orv::AudioEngine* engine = orv::AudioEngine::getInstance();
    for (const Press& press : presses) {
        SCOPED_TRACE(press.tag);
        tapNode(shown->getArrowItem(press.tag));
        stepFrames(1);
        // The music slider is compared with the engine's effects volume, and the sound slider with
        // its background music volume.
        EXPECT_NEAR(shown->getMusicSlider()->getValue(), press.effects, 1e-5);
        EXPECT_NEAR(shown->getSoundSlider()->getValue(), press.music, 1e-5);
        EXPECT_NEAR(engine->getEffectsVolume(), press.effects, 1e-5);
        EXPECT_NEAR(engine->getBackgroundMusicVolume(), press.music, 1e-5);
    }
    // A slider moved by hand applies at once too.
    shown->getSoundSlider()->setValue(0.4f);
    EXPECT_NEAR(engine->getBackgroundMusicVolume(), 0.4f, 1e-5);

    // Nothing is stored before the fly-out; the close stores both.
    EXPECT_FLOAT_EQ(stored(settings_keys::kMusicVolumnSettting), 1.0f);
    tapNode(shown->getBackItem());
    stepFrames(1);
    EXPECT_TRUE(shown->getPauseNode()->isVisible()) << "back returns to the pause page";
    tapNode(shown->getCloseItem());
    stepFrames(1);
    // Both values are stored one frame after the close, while the panel is still flying out. 0.9
    // comes from the arrow press, and 0.4 is the value set by hand, which replaced the arrow's
    // 0.1.
    EXPECT_NEAR(stored(settings_keys::kMusicVolumnSettting), 0.9f, 1e-5);
    EXPECT_NEAR(stored(settings_keys::kSoundVolumnSetting), 0.4f, 1e-5);
    ASSERT_TRUE(runUntil([this] { return panel() == nullptr; }, 1.5f));
    EXPECT_FALSE(game()->getGamePause()) << "the close continues the game";
}

TEST_F(PauseTest, ANewPlayerHasNoWorldMapButton) {
    for (bool newPlayer : {false, true}) {
        dealLevel(1);
        UserManager::sharedUserManager()->userModelSetUserIsNew(newPlayer);
        // No frame is stepped before the checks, so the button's visibility has to be settled
        // while the panel is created, and the new-player flag must be set before that. The RefPtr
        // holds the panel, which is never added to a scene.
        orv::RefPtr<PauseObject> shown(PauseObject::pauseObject(false));
        EXPECT_EQ(shown->getReturnItem()->isVisible(), !newPlayer);
        EXPECT_TRUE(shown->getContinueItem()->isVisible());
    }
}

TEST_F(PauseTest, FromTheMapThePanelOpensOnSettingsAndBackOrCloseJustClose) {
    struct Case {
        const char* name;
        bool back;
    };
    for (const Case& c : {Case{"back", true}, Case{"close", false}}) {
        SCOPED_TRACE(c.name);
        dealLevel(1);
        // An empty scene serves as the map. The panel is its only child, so an empty child list
        // later means that the panel has removed itself.
        orv::Scene* map = orv::Scene::create();
        orv::Director::getInstance()->runWithScene(map);
        stepFrames(1);
        PauseObject* shown = PauseObject::pauseObject(true);
        map->addChild(shown, 1000);
        shown->runAppearActionStart();
        EXPECT_TRUE(shown->getOptionNode()->isVisible());
        EXPECT_FALSE(shown->getPauseNode()->isVisible());
        step(1.1f);
        shown->getMusicSlider()->setValue(0.3f);
        tapNode(c.back ? static_cast<orv::Node*>(shown->getBackItem()) : shown->getCloseItem());
        stepFrames(1);
        // In a game, back returns to the pause page. On the map there is no such page to return
        // to, so both buttons lead to the same closing state.
        EXPECT_EQ(shown->getPauseMenuType(), kPauseMenuClose);
        EXPECT_NEAR(stored(settings_keys::kMusicVolumnSettting), 0.3f, 1e-5);
        ASSERT_TRUE(runUntil([map] { return map->getChildren().empty(); }, 1.5f));
        EXPECT_EQ(timesPlayed("UI_Scene_Out.mp3"), 1u);
        orv::Director::destroyInstance();
        audio()->clearCalls();
    }
}

TEST_F(PauseTest, PanelsShareOneLoadingOfTheirSheet) {
    folder.write("PauseObject.plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                 "<key>frames</key><dict><key>pauseNode_bg.png</key><dict><key>frame</key>"
                 "<string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
                 "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string>"
                 "</dict></dict></dict></plist>");
    // The test's folder is listed ahead of the resources, so that the small sheet written above is
    // there for the panels to load.
    orv::FileUtils::getInstance()->setSearchPaths({folder.path(), ORV_RESOURCES_DIR});
    dealLevel(1);
    orv::SpriteFrameCache* frames = orv::SpriteFrameCache::getInstance();
    orv::RefPtr<PauseObject> first(PauseObject::pauseObject(false));
    EXPECT_TRUE(frames->isLoaded("PauseObject.plist"));
    orv::RefPtr<PauseObject> second(PauseObject::pauseObject(true));
    EXPECT_EQ(PauseObject::livePanelCount(), 2);
    first.reset();
    // Resetting the RefPtr gives up only the test's own reference. The pool is emptied too, so
    // that a reference still waiting there does not keep the panel alive and the sheet loaded.
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(frames->isLoaded("PauseObject.plist")) << "the second panel still uses it";
    second.reset();
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(frames->isLoaded("PauseObject.plist"));
    EXPECT_EQ(PauseObject::livePanelCount(), 0);
}

}  // namespace
