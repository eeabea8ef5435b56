// The world map on the screen, judged by its pixels with the build's
// placeholder art: the land, the open levels' stones with the footprints
// between them, the fog over what lies below the last open level, the
// button row and the wallet line.
#if __has_include("WorldMap/GameWorldMapScene.h")

#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopTestSupport.h"
#include "SampleMapChapters.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "features/FeatureGameFixture.h"
#include "orv/widgets/ScrollView.h"

using namespace orv;

namespace {

class MapScreenTest : public FeatureGameFixture, protected ColorMeasures {
protected:
    void SetUp() override {
        FeatureGameFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }

    // Levels 1 to 3 of chapter 1 open, nothing just unlocked: the view
    // rests on level 3.
    GameWorldMapScene* openMap() {
        givePlayer({{1, 1, 0}}, 0, 3);
        MapSetup setup;
        GameWorldMapManager* map = GameWorldMapManager::getInstance();
        map->loadMapData(mapChapters(setup));
        map->setChapterNum(1);
        UserManager::sharedUserManager()->userModelSetUserNewUnLockLevelTag(-1);
        Scene* scene = GameWorldMapScene::scene();
        Director::getInstance()->runWithScene(scene);
        step(0.5f);
        return static_cast<GameWorldMapScene*>(scene->getChildren().front());
    }

    // Design points of `area` whose colour `matches`.
    template <class Match>
    static int pixelsIn(const PixelImage& image, const Rect& area, Match matches) {
        int count = 0;
        for (float x = area.getMinX(); x < area.getMaxX(); x += 0.5f) {
            for (float y = area.getMinY(); y < area.getMaxY(); y += 0.5f)
                count += matches(designPixel(image, Point(x, y))) ? 1 : 0;
        }
        return count;
    }
    // The level stone's warm face, light or dull.
    static bool stoneFace(const Color4B& c) {
        return c.r > 140 && c.r > c.g + 20 && c.g > c.b + 20;
    }
    static bool footprint(const Color4B& c) { return c.r < 110 && c.r > c.b + 20 && c.g < 80; }
    static bool textWhite(const Color4B& c) { return c.r > 220 && c.g > 210 && c.b > 170; }
};

}  // namespace

TEST_F(MapScreenTest, TheMapShowsItsLevelsTheirFootprintsTheFogAndTheButtons) {
    OffscreenCanvas canvas(960, 640);
    GameWorldMapScene* map = openMap();
    const PixelImage shown = shootScreen(canvas, "map");
    // Level 3 is centred: its stone around (380, 160), the genie up-left of it.
    EXPECT_GT(pixelsIn(shown, Rect(375, 130, 20, 20), stoneFace), 100) << "level 3's stone";
    // The footprints from level 2 come down from the top right.
    EXPECT_GT(pixelsIn(shown, Rect(330, 215, 40, 90), footprint), 20) << "the footprints";
    // The fog darkens the map below the last open level.
    const int top = brightness(designPixel(shown, Point(100, 300)));
    const int bottom = brightness(designPixel(shown, Point(100, 4)));
    EXPECT_LT(bottom, top / 2) << "the fog at the screen's foot";
    // The buttons stand out from the land, and the wallet HUD shows.
    const Color4B land = designPixel(shown, Point(150, 250));
    EXPECT_GT(distance(designPixel(shown, Point(34, 40)), land), 80) << "the friends button";
    // The store's caption, too long for one legible line there, fills the
    // button's upper and lower halves.
    EXPECT_GT(pixelsIn(shown, Rect(420, 36, 52, 16), textWhite), 30) << "the store button's top";
    EXPECT_GT(pixelsIn(shown, Rect(420, 14, 52, 18), textWhite), 30) << "the store button's foot";
    // The wallet HUD across the top: coins, diamonds and energy.
    EXPECT_GT(distance(designPixel(shown, Point(50, 303)), land), 80) << "the coins";
    EXPECT_GT(distance(designPixel(shown, Point(190, 303)), land), 80) << "the diamonds";
    EXPECT_GT(distance(designPixel(shown, Point(420, 305)), land), 80) << "the energy";

    // Further down the map, level 4 is still closed: no stone under the fog.
    map->getMapScrollView()->setContentOffset(Point(0, 160 - mapLevelPosition(3).y));
    const PixelImage lower = shootScreen(canvas, "map-lower");
    EXPECT_EQ(pixelsIn(lower, Rect(210, 150, 20, 20), stoneFace), 0) << "no stone for level 4";
    EXPECT_LT(brightness(designPixel(lower, Point(150, 160))), top / 2) << "under the fog";
}

#endif
