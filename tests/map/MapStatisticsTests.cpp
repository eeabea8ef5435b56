// The map's statistics figure: the record's games, wins and win streaks in a
// small block clear of the buttons, hidden while no game is counted.

#include <gtest/gtest.h>

#include "WorldMap/MapStatisticsFigure.h"
#include "map/MapTestSupport.h"
#include "orv/scene/LabelTTF.h"
#include "orv/widgets/Menu.h"

namespace {

class MapStatisticsTest : public MapSceneTest {
protected:
    // Hides the base fixture's onScreen, which gives a single point. Converting both corners to
    // world space counts any scaling by parent nodes in the size; a rotated node would not be
    // measured properly.
    static orv::Rect onScreen(const orv::Node* node) {
        const orv::Size size = node->getContentSize();
        const orv::Point low = node->convertToWorldSpace(orv::Point(0, 0));
        const orv::Point high = node->convertToWorldSpace(orv::Point(size.width, size.height));
        return orv::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
};

}  // namespace

TEST_F(MapStatisticsTest, TheFigureShowsTheRecordsGamesAndStreaksClearOfTheButtons) {
    MapSetup setup;
    // The four values all differ, so a label reading the wrong field fails. A gamesPlayed above
    // zero is what makes logIn write PlayerStatistics at all.
    setup.gamesPlayed = 14;
    setup.gamesWon = 9;
    setup.winStreak = 2;
    setup.bestWinStreak = 6;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    auto* figure = dynamic_cast<MapStatisticsFigure*>(map->getStatisticsFigure());
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->isVisible());
    EXPECT_EQ(figure->getGamesLabel()->getString(), "已玩 14  胜 9");
    EXPECT_EQ(figure->getStreakLabel()->getString(), "连胜 2  最长 6");

    const orv::Rect block = onScreen(figure);
    // Two opposite corners inside the 480 by 320 screen put the whole upright block inside it.
    EXPECT_TRUE(orv::Rect(0, 0, 480, 320).containsPoint(block.origin));
    EXPECT_TRUE(
        orv::Rect(0, 0, 480, 320).containsPoint(orv::Point(block.getMaxX(), block.getMaxY())));
    for (orv::Node* button : map->getButtonMenu()->getChildren()) {
        // Hidden buttons are skipped, so an overlap with one that appears later is not caught
        // here.
        if (button->isVisible()) {
            EXPECT_FALSE(block.intersectsRect(button->boundingBox())) << button->getTag();
        }
    }
    for (const orv::Node* line : {figure->getGamesLabel(), figure->getStreakLabel()})
        EXPECT_LE(onScreen(line).size.width, block.size.width) << "the text fits its plate";
}

TEST_F(MapStatisticsTest, NoCountedGameShowsNoFigure) {
    // The setup keeps its default counts; logIn adds no PlayerStatistics unless gamesPlayed is
    // above zero.
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    // The figure must exist even when hidden, and the next line dereferences it.
    ASSERT_NE(map->getStatisticsFigure(), nullptr);
    EXPECT_FALSE(map->getStatisticsFigure()->isVisible());
}
