// The world map's level card (its entry form) on the screen, judged by its
// pixels with the build's placeholder art.
#if __has_include("WorldMap/MapPropsView.h")

#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopTestSupport.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "WorldMap/MapPropsView.h"
#include "WorldMap/PropsItemNode.h"
#include "WorldMap/TreasureButtonNode.h"
#include "map-panels/PanelTestSupport.h"
#include "orv/scene/LabelTTF.h"
#include "orv/services/FileUtils.h"
#include "orv/widgets/ScrollView.h"

using namespace orv;

namespace {

class MapPanelScreenTest : public PanelTest, protected ColorMeasures {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }
};

TEST_F(MapPanelScreenTest, TheEntryCardShowsItsStarsPropsAndButtons) {
    OffscreenCanvas canvas(960, 640);
    givePlayer(1000, {{0, 100}, {1, 200}, {2, 300}, {3, 400}, {4, 500}}, 2);
    loadLevel({{2, true, "1-0-0"}, {3, false}});
    keepLevelStatistics(kLevel, 12, 7, 48250, 23);
    MapPropsView* card = MapPropsView::create(1, kLevel, 2, true);
    stage()->addChild(card, 16);
    card->runAppearActionBegin(0);
    ASSERT_TRUE(runUntil([card] { return card->isShown(); }, 2.0f));
    step(1.0f);
    ASSERT_EQ(card->getChosenMask(), 2) << "the last game's grenade";
    const PixelImage image = shootScreen(canvas, "map-entry-card");

    const Point centre(240, 155);
    // The won star lights; the others stay dark grey.
    const Color4B won = designPixel(image, centre + Point(29 - 50, -70));
    const Color4B unwon = designPixel(image, centre + Point(29 - 50, -70 - 22));
    EXPECT_GT(brightness(won), 150);
    EXPECT_LT(brightness(unwon), 90);
    // The chosen prop wears its mark; its unchosen neighbour does not.
    const Point chosen = centre + card->getPropsItems()[1]->getPosition() + Point(12, 12);
    const Point plain = centre + card->getPropsItems()[2]->getPosition() + Point(12, 12);
    EXPECT_GT(distance(designPixel(image, chosen), designPixel(image, plain)), 60);
    // The start button stands out of the dark card; outside the card the map
    // is dimmed.
    const Color4B cardBack = designPixel(image, centre + Point(60, -40));
    EXPECT_GT(brightness(designPixel(image, centre + Point(150, -110))), brightness(cardBack) + 40);
    EXPECT_LT(brightness(designPixel(image, Point(10, 10))), 40);
    // The level's statistics line sits between the description and the
    // stars, in the card and clear of both.
    ASSERT_NE(card->getStatisticsLabel(), nullptr);
    EXPECT_EQ(card->getStatisticsLabel()->getString(), "本关 已玩12 胜7 最高分48250 最高连击23");
    const Rect line = card->getStatisticsLabel()->boundingBox();
    EXPECT_LT(line.getMaxX(), 190.0f) << "inside the card's right edge";
    EXPECT_LT(line.getMaxY(), card->getDescriptionLabel()->boundingBox().getMinY());
    EXPECT_GT(line.getMinY(), -60.0f) << "above the star conditions";
    int lit = 0;
    for (float x = line.getMinX(); x < line.getMaxX(); x += 1)
        lit += brightness(designPixel(image, centre + Point(x, line.getMidY()))) > 150 ? 1 : 0;
    EXPECT_GT(lit, 20) << "the line's text is drawn";
}

TEST_F(MapPanelScreenTest, TheTreasureScrollShowsCollectedTreasuresAndSilhouettes) {
    OffscreenCanvas canvas(960, 640);
    givePlayer(100, {});
    loadLevel({{1, true, "1-1-0"}, {2, false, "1-1-1"}, {3, false}});
    LevelTreasureInfoNode* scroll = LevelTreasureInfoNode::create(kLevel);
    stage()->addChild(scroll, 15);
    scroll->runAppearActionBegin(0, nullptr);
    ASSERT_TRUE(runUntil(
        [scroll] { return scroll->getListView() && scroll->getListView()->isVisible(); }, 2.0f));
    step(0.5f);
    const PixelImage image = shootScreen(canvas, "map-treasure-scroll");
    const auto& buttons = scroll->getTreasureButtons();
    // The collected treasure shows its picture and its first star; the one
    // not found yet is a black silhouette without stars.
    const Point found = buttons[0]->convertToWorldSpace(Point(0, 0));
    const Point hidden = buttons[1]->convertToWorldSpace(Point(0, 0));
    EXPECT_GT(brightness(designPixel(image, found)), 80);
    EXPECT_LT(brightness(designPixel(image, hidden)), 30);
    EXPECT_GT(brightness(designPixel(image, found + Point(-19, -30))), 150);
    EXPECT_GT(distance(designPixel(image, found + Point(-19, -30)),
                       designPixel(image, hidden + Point(-19, -30))),
              100);
}

}  // namespace

#endif  // the game library is built in
