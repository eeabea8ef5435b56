// Entering a game from the map (the entry panel's start asks the map):
// energy (or extra energy) lets the player in, behind the closing curtain, without taking any on
// the device; without it a one-line alert says what is missing and the map stays as it was.

#include <gtest/gtest.h>

#include "GameScene/GameLoadingLayer.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "HelperClass/GameAlterView.h"
#include "map/MapTestSupport.h"

namespace {

class MapEntryTest : public MapSceneTest {};

}  // namespace

TEST_F(MapEntryTest, EnergyDecidesWhetherTheStartOfALevelLeadsIntoTheGame) {
    struct Case {
        const char* what;
        int energy;
        int extraEnergy;
        bool enters;
    } cases[] = {
        {"energy left", 4, 0, true},
        {"only extra energy left", 0, 2, true},
        {"no energy at all", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapSetup setup;
        setup.energy = c.energy;
        setup.extraEnergy = c.extraEnergy;
        GameWorldMapScene* map = openMap(setup);
        ASSERT_NE(map, nullptr);
        const int levelBefore = user()->gameModelGetGameLevelTag();
        MapLevelNode* node = manager()->getLevelNode(3);
        manager()->clickLevelNode(3);
        EXPECT_EQ(map->panelEnterGame(3, 1), c.enters);
        play(0.3f);
        GameAlterView* alert = map->getLastAlert();
        if (c.enters) {
            EXPECT_EQ(alert, nullptr);
            EXPECT_EQ(map->getExitTarget(), GameWorldMapScene::kExitGame);
            EXPECT_EQ(user()->gameModelGetGameLevelTag(), 3);
            EXPECT_EQ(user()->gameModelGetTaskTreasureTag(), 1);
            EXPECT_EQ(manager()->getLevelNodeArray()->count(), 0u) << "the map data is cleaned";
            // Once the curtain has closed the game loading scene takes over.
            ASSERT_TRUE(playFor(3.0f, [] {
                orv::Scene* scene = director()->getRunningScene();
                return scene && !scene->getChildren().empty() &&
                       dynamic_cast<GameLoadingLayer*>(scene->getChildren().front());
            }));
        } else {
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->getText(), "体力不足, 请购买体力!");
            EXPECT_EQ(map->getExitTarget(), GameWorldMapScene::kExitNone);
            EXPECT_EQ(user()->gameModelGetGameLevelTag(), levelBefore);
            // The alert goes by itself and the energy purchase prompt flies
            // in; at rest it gives the touches back.
            play(2.5f);
            EXPECT_EQ(map->getLastAlert(), nullptr);
            play(1.5f);
            EXPECT_TRUE(touchesOn());
            GameNewAlterNode* prompt = nullptr;
            for (orv::Node* child : map->getChildren()) {
                if (auto* found = dynamic_cast<GameNewAlterNode*>(child))
                    prompt = found;
            }
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->getType(), kGameAlterNodePurchase);
            EXPECT_EQ(manager()->getLevelNode(3), node);
        }
        EXPECT_EQ(user()->userModelGetUserEnergy(), c.energy) << "energy is never taken here";
        EXPECT_EQ(user()->userModelGetUserExtraEnergyCount(), c.extraEnergy);
        director()->replaceScene(orv::Scene::create());
        play(0.1f);
    }
}

TEST_F(MapEntryTest, ReturningWithoutEnergyShowsTheAlertOnceOnArrival) {
    MapSetup setup;
    ASSERT_TRUE(logIn(setup));
    user()->setIsBackMapSceneNoEnergy(true);
    runScene(GameWorldMapScene::scene());
    director()->mainLoop(1.0f / 60);
    GameWorldMapScene* map = mapOnStage();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getLastAlert(), nullptr);
    EXPECT_EQ(map->getLastAlert()->getText(), "体力不足, 请购买体力!");
    EXPECT_FALSE(user()->getIsBackMapSceneNoEnergy());
}
