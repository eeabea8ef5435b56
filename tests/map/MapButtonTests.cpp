// The map's button row and genie-skill drawer: every button answers a tap
// (a panel still to come says so in a one-line alert), and the energy skill
// tells how long its extra energy lasts or sends its request.

#include <gtest/gtest.h>

#include "GameScene/HudObject/PauseObject.h"
#include "HelperClass/GameAlterView.h"
#include "Store/StoreObject.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "UserManager/UserModel/UserModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "WorldMap/ImmortalSkillNode.h"
#include "WorldMap/MapThumbnailScene.h"
#include "map/MapTestSupport.h"
#include "orv/scene/Sprite.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItem.h"
#include "protocol/LoopbackServer.h"

namespace {

// Opens a fresh map for each check, puts a touch or a direct call on it, plays time forward where
// the outcome needs it, and reads the result from the scene: its alerts, its exit target, its
// drawer and its direct children. Panels are found by their dynamic type among those children.
// User records are changed after the map is open, while the address of the loopback server is set
// before it opens, so the request of the energy skill goes to the local server. Energy checks read
// the user's record rather than anything drawn on the map.
class MapButtonTest : public MapSceneTest {
protected:
    // The middle of the item's content box is turned into world space at the moment of the call,
    // so the tap follows an item whose parent has moved, such as a skill button in the raised
    // drawer. The item must not be null.
    static void tap(const orv::Node* item) {
        const orv::Size size = item->getContentSize();
        touches()->injectTap(
            item->convertToWorldSpace(orv::Point(size.width / 2, size.height / 2)));
    }
    // Searches the direct children and returns the first match; null means no such panel is open.
    static PauseObject* settingsPanel(GameWorldMapScene* map) {
        for (orv::Node* child : map->getChildren()) {
            if (auto* panel = dynamic_cast<PauseObject*>(child))
                return panel;
        }
        return nullptr;
    }
    // Works like settingsPanel and searches anew on each call, so nothing is remembered between
    // cases.
    static StoreObject* store(GameWorldMapScene* map) {
        for (orv::Node* child : map->getChildren()) {
            if (auto* found = dynamic_cast<StoreObject*>(child))
                return found;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(MapButtonTest, EveryButtonOfTheRowAnswersATap) {
    struct Case {
        int tag;
        const char* alert;  // null: a panel opens
    } cases[] = {
        {GameWorldMapScene::kStoreTag, nullptr},
        {GameWorldMapScene::kSettingsTag, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each case opens its own map, so a panel opened by the case before cannot satisfy this
        // one.
        MapSetup setup;
        GameWorldMapScene* map = openMap(setup);
        ASSERT_NE(map, nullptr);
        orv::Node* button = map->getButtonMenu()->getChildByTag(c.tag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // Emptied right before the tap, so the count of exactly one click below covers this tap
        // and not sounds from opening the map.
        audio()->clearCalls();
        tap(button);
        play(0.1f);
        EXPECT_EQ(audio()->countOf("playEffect", "GameMusic/UI_ClickBtn_1.mp3"), 1u);
        if (c.alert) {
            ASSERT_NE(map->getLastAlert(), nullptr);
            EXPECT_EQ(map->getLastAlert()->getText(), c.alert);
            play(2.5f);
            EXPECT_EQ(map->getLastAlert(), nullptr);
        } else if (c.tag == GameWorldMapScene::kStoreTag) {
            ASSERT_NE(store(map), nullptr);
            EXPECT_EQ(store(map)->getCurTab(), StoreTabType_Diamond);
        } else {
            EXPECT_NE(settingsPanel(map), nullptr);
        }
        // These buttons open a panel over the map; unlike the chapters button they must not start
        // an exit.
        EXPECT_EQ(map->getExitTarget(), GameWorldMapScene::kExitNone);
    }
    // The message box's button waits hidden until there are messages.
    EXPECT_FALSE(
        mapOnStage()->getButtonMenu()->getChildByTag(GameWorldMapScene::kMessagesTag)->isVisible());
}

TEST_F(MapButtonTest, TheChaptersButtonLeavesForTheChapterOverviewBehindTheCurtain) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    tap(map->getButtonMenu()->getChildByTag(GameWorldMapScene::kChaptersTag));
    play(0.1f);
    // Read while the map is still on stage behind the closing curtain. Once the scene has changed,
    // this pointer must no longer be used.
    EXPECT_EQ(map->getExitTarget(), GameWorldMapScene::kExitChapters);
    EXPECT_EQ(manager()->getLevelNodeArray()->count(), 0u) << "the map data is cleaned";
    // The change of scene comes some time after the tap, so the running scene is asked again and
    // again. The null and empty checks come first because front() on an empty list is undefined.
    ASSERT_TRUE(playFor(3.0f, [] {
        orv::Scene* scene = director()->getRunningScene();
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<MapThumbnailScene*>(scene->getChildren().front());
    }));
}

TEST_F(MapButtonTest, TheDrawerSlidesUpAndDownAndItsSkillsFollowTheRecord) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    ImmortalSkillNode* drawer = map->getSkillNode();
    EXPECT_EQ(drawer->getPosition(), ImmortalSkillNode::hiddenPosition());
    tap(drawer->getToggleButton());
    // The position is compared exactly, so the slide has to be over by then: 0.4 seconds must
    // cover the whole movement, here and on the way down.
    play(0.4f);
    EXPECT_TRUE(drawer->getIsShow());
    EXPECT_EQ(drawer->getPosition(), ImmortalSkillNode::shownPosition());
    EXPECT_TRUE(drawer->getArrow()->isFlipY());
    // Skills are numbered from 1, so the last one is kSkillCount itself.
    for (int skill = 1; skill <= ImmortalSkillNode::kSkillCount; ++skill)
        EXPECT_NE(drawer->getSkillButton(skill), nullptr) << skill;
    tap(drawer->getToggleButton());
    play(0.4f);
    EXPECT_FALSE(drawer->getIsShow());
    EXPECT_EQ(drawer->getPosition(), ImmortalSkillNode::hiddenPosition());
}

TEST_F(MapButtonTest, TheEnergySkillOpensTheStoreWhenLockedAndTellsTheTimeLeftWhenRunning) {
    // Skill level 0 means locked, and the null alert stands for the store opening instead. In the
    // running case 90 minutes are 1 × 60 + 30, hence 1小时30分钟 in the text.
    struct Case {
        const char* what;
        int skillLevel;
        int minutesLeft;
        const char* alert;
    } cases[] = {
        {"locked: the store's skills tab", 0, 0, nullptr},
        {"running: the time left", 2, 90, "加体力技能剩余时间 1小时30分钟"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapSetup setup;
        GameWorldMapScene* map = openMap(setup);
        ASSERT_NE(map, nullptr);
        UserSkillModel* energySkill = user()->userModelGetUserSkillModel(1);
        ASSERT_NE(energySkill, nullptr);
        energySkill->setSkillLevel(c.skillLevel);
        user()->getUserModel()->setExtraEnergyInterval(c.minutesLeft);
        // The skill level and the minutes were changed after the map was opened, so the map has to
        // refresh its skill buttons before one is tapped.
        map->updateImmortalBtn();
        ImmortalSkillNode* drawer = map->getSkillNode();
        tap(drawer->getToggleButton());
        // The drawer starts hidden; the skill button's place is worked out when it is tapped, so
        // the drawer should have come to rest first.
        play(0.4f);
        tap(drawer->getSkillButton(1));
        play(0.1f);
        if (!c.alert) {
            ASSERT_NE(store(map), nullptr);
            EXPECT_EQ(store(map)->getCurTab(), StoreTabType_Skill);
            continue;
        }
        ASSERT_NE(map->getLastAlert(), nullptr);
        EXPECT_EQ(map->getLastAlert()->getText(), c.alert);
    }
}

TEST_F(MapButtonTest, TheEnergySkillsWaitingAlertGoesWithTheAnswerARefusalOrALostAnswer) {
    // A refusal arrives as status 200 with Result false, a lost answer as status 503, and each has
    // its own text. Just the first body carries an energy value, so the record becomes 9 there and
    // stays at 4 in the others.
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* alertAfter;  // null: none
        int energyAfter;
    } cases[] = {
        {"answered", 200,
         "{\"Result\":true,\"RequestCmd\":510,\"userBaseInfo\":{\"UserEnergy\":\"9\"}}", nullptr,
         9},
        {"refused", 200, "{\"Result\":false,\"RequestCmd\":510}", "灯神技能未能使用，请稍后再试",
         4},
        {"lost", 503, "", "网络异常，灯神技能未能使用", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A server per case starts the exchange count at zero, and it must outlive the map that
        // talks to it.
        LoopbackServer server;
        ASSERT_TRUE(server.isListening());
        useServerUrl(server.url());
        server.answerWith(c.status, c.body);
        MapSetup setup;
        GameWorldMapScene* map = openMap(setup);
        ASSERT_NE(map, nullptr);
        // With minutes left, the skill would tell the remaining time instead of sending its
        // request.
        user()->getUserModel()->setExtraEnergyInterval(0);
        map->playerUseImmortalSkill(1);
        ASSERT_NE(map->getWaitingAlert(), nullptr);
        EXPECT_EQ(map->getWaitingAlert()->getText(), "正在使用灯神技能...");
        // The waiting alert going away is the sign that the answer, or its failure, has been
        // handled; the checks below depend on that.
        ASSERT_TRUE(awaitReply([map] { return map->getWaitingAlert() == nullptr; }));
        // One exchange in each case means that neither a refusal nor a 503 leads to a second
        // request.
        EXPECT_EQ(server.exchangeCount(), 1u);
        if (c.alertAfter) {
            ASSERT_NE(map->getLastAlert(), nullptr);
            EXPECT_EQ(map->getLastAlert()->getText(), c.alertAfter);
        }
        EXPECT_EQ(user()->userModelGetUserEnergy(), c.energyAfter);
        // The empty scene takes the map off the stage before this pass ends and its server is
        // destroyed.
        director()->replaceScene(orv::Scene::create());
        director()->mainLoop(0);
    }
}

TEST_F(MapButtonTest, TheBackKeyAsksWhetherToQuit) {
    MapSetup setup;
    ASSERT_NE(openMap(setup), nullptr);
    director()->dispatchBackKey();
    EXPECT_TRUE(desktop()->isExitDialogShown());
}
