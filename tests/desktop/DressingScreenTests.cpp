// The name entry, the pause panel and the game-end card on the screen,
// judged by their pixels with the build's placeholder art.
#if __has_include("GameScene/GameLayer.h")

#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopTestSupport.h"
#include "GameScene/HudObject/PauseObject.h"
#include "HelperClass/AppLoadingLayer.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "UserManager/SettingsKeys.h"
#include "WorldMap/MapPropsView.h"
#include "features/FeatureGameFixture.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/EditBox.h"

using namespace orv;

namespace {

class DressingScreenTest : public FeatureGameFixture, protected ColorMeasures {
protected:
    void SetUp() override {
        FeatureGameFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }

    static Color4B pixelOf(const PixelImage& image, const Point& design) {
        return designPixel(image, design);
    }

    static PixelImage shoot(const OffscreenCanvas& canvas, const char* name) {
        return shootScreen(canvas, name);
    }
};

TEST_F(DressingScreenTest, TheFirstLaunchAsksForANameAndOffersTheEnterButtonAfterAValidOne) {
    OffscreenCanvas canvas(960, 640);
    Scene* scene = AppLoadingLayer::scene();
    auto* entry = static_cast<AppLoadingLayer*>(scene->getChildren().front());
    Director::getInstance()->runWithScene(scene);
    const PixelImage empty = shoot(canvas, "name-entry");
    // The login background fills the screen; the name box sits on it low in
    // the middle, and the enter button is not there yet.
    const Color4B background = pixelOf(empty, Point(20, 300));
    EXPECT_GT(brightness(background), 40) << "not the bare black screen";
    EXPECT_LT(distance(pixelOf(empty, Point(460, 300)), background), 30) << "across the top";
    // Beside the box, at its height, the background shows.
    const Color4B besideBox = pixelOf(empty, Point(60, 72));
    EXPECT_GT(distance(pixelOf(empty, Point(240 + 50, 72)), besideBox), 40) << "the name box";
    const Point buttonEdge(240 + 50, 30);
    EXPECT_LT(distance(pixelOf(empty, buttonEdge), pixelOf(empty, Point(60, 30))), 10)
        << "no enter button yet";
    const Rect box(240 - 50, 72 - 10, 100, 20);
    EXPECT_EQ(whitePixelsIn(empty, box), 0) << "the grey placeholder, no name yet";

    EditBox* name = entry->getNameBox();
    name->beginEditing();
    name->insertText("Tom2024");
    name->endEditing();
    const PixelImage named = shoot(canvas, "name-entry-named");
    EXPECT_GT(whitePixelsIn(named, box), 10) << "the name is written in the box";
    EXPECT_GT(distance(pixelOf(named, buttonEdge), pixelOf(empty, buttonEdge)), 60)
        << "the enter button";
}

TEST_F(DressingScreenTest, ThePausePanelDimsTheTableAndShowsItsPages) {
    OffscreenCanvas canvas(960, 640);
    UserDefault::getInstance()->setFloatForKey(settings_keys::kMusicVolumnSettting, 1.0f);
    UserDefault::getInstance()->setFloatForKey(settings_keys::kSoundVolumnSetting, 0.0f);
    dealLevel(1);
    startGame();
    const Point corner(20, 300);
    const int before = brightness(pixelOf(shoot(canvas, "pause-before"), corner));
    game()->timeObjectClickPauseMenuCallBack();
    step(1.2f);
    const PixelImage paused = shoot(canvas, "pause-page");
    EXPECT_LT(brightness(pixelOf(paused, corner)), before * 0.6) << "the table is dimmed";
    // The panel's dark back, and a coloured button on it.
    const Color4B back = pixelOf(paused, Point(150, 120));
    // Above the caption, inside the button's rim.
    const Color4B button = pixelOf(paused, Point(240 + 60, 160 + 35 + 11));
    EXPECT_LT(brightness(back), 90);
    EXPECT_GT(distance(button, back), 80);

    PauseObject* panel = nullptr;
    for (Node* child : layer()->getChildren()) {
        if (auto* found = dynamic_cast<PauseObject*>(child))
            panel = found;
    }
    ASSERT_NE(panel, nullptr);
    panel->clickPauseMenu(panel->getOptionItem());
    const PixelImage settings = shoot(canvas, "pause-settings");
    // The music slider full (its thumb at the right end, its progress all
    // along), the sound slider empty (its thumb at the left end, only its
    // back showing).
    const Color4B musicRight = pixelOf(settings, Point(240 + 55, 160 + 18));
    const Color4B musicMiddle = pixelOf(settings, Point(240, 160 + 18));
    const Color4B soundLeft = pixelOf(settings, Point(240 - 55, 160 - 37));
    const Color4B soundMiddle = pixelOf(settings, Point(240, 160 - 37));
    EXPECT_GT(distance(musicRight, musicMiddle), 60) << "the thumb on the track's right end";
    EXPECT_GT(distance(soundLeft, soundMiddle), 60) << "the thumb on the track's left end";
    EXPECT_GT(distance(musicMiddle, soundMiddle), 40) << "progress against the bare back";
}

TEST_F(DressingScreenTest, TheResultCardShowsItsStarsAndButtons) {
    OffscreenCanvas canvas(960, 640);
    givePlayer({}, 0);
    loadMap(1, 7, "摸金宝符", "1000-1-3", "0-1-0");
    TableLayout layout;
    layout.stock = {5};
    layout.bundles = {{{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}};
    dealLayout(layout);
    playMapLevel(1, 7);
    startGame();
    ASSERT_TRUE(runUntil([this] { return endPanel() && endPanel()->getGameFinishView(); }, 10.0f));
    auto* card = static_cast<MapPropsView*>(endPanel()->getGameFinishView());
    ASSERT_TRUE(runUntil([card] { return card->isShown(); }, 2.0f));
    step(2.0f);
    const PixelImage image = shoot(canvas, "result-card");
    // The star held lights gold; the others stay dark grey.
    const Color4B won = pixelOf(image, Point(240 + 29 - 50, 155 - 70 - 22));
    const Color4B unwon = pixelOf(image, Point(240 + 29 - 50, 155 - 70));
    EXPECT_GT(won.r, 200);
    EXPECT_GT(won.g, 150);
    EXPECT_LT(won.b, 120);
    EXPECT_LT(brightness(unwon), 90);
    // The continue and close buttons stand out of the dark card.
    const Color4B cardBack = pixelOf(image, Point(240 - 150, 155 - 100));
    EXPECT_LT(brightness(cardBack), 90);
    // Above the caption, inside the button's rim.
    EXPECT_GT(brightness(pixelOf(image, Point(240 + 145, 155 - 100 + 10))),
              brightness(cardBack) + 40);
    EXPECT_GT(brightness(pixelOf(image, Point(240 + 172, 155 + 118))), brightness(cardBack) + 40);
}

}  // namespace

#endif  // the game library is built in
