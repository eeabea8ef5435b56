// A hint and a monster strike on the screen, judged by their pixels.
#if __has_include("GameScene/GameLayer.h")

#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "GameScene/GameObject/GameDisasterObject.h"
#include "UserManager/UserModel/LevelMonsterModel.h"
#include "orv/desktop/SdlRenderer.h"
#include "table/GameTableFixture.h"

using namespace orv;

namespace {

int brightness(const Color4B& c) {
    return c.r + c.g + c.b;
}

class HintMonsterScreenTest : public GameTableFixture {
protected:
    void SetUp() override {
        GameTableFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }

    // Slot 0 opens with a 5; bundle 1's 4 can go on it.
    void playTable() { dealLayout(layoutWith({5, 11, 11, 11, 11, 11}, {{9, 9}, {4, 1}}, 9)); }
};

TEST_F(HintMonsterScreenTest, AHintedCardShowsItsGlowAroundTheFace) {
    OffscreenCanvas canvas(960, 640);
    playTable();
    startGame();
    const Point card = bundle(1)->getTopCard()->getCardWorldPos();
    // Just outside the face, inside the glow.
    const Point rim = card + Point(0, 44);
    const Color4B before = designPixel(shootScreen(canvas, "hint-before"), rim);
    ASSERT_TRUE(runUntil([this] { return bundle(1)->getTopCard()->beTipState(); }, 15.0f));
    step(0.3f);
    const Color4B after = designPixel(shootScreen(canvas, "hint"), rim);
    EXPECT_GT(std::abs(brightness(after) - brightness(before)), 60)
        << "the glow changes the rim around the hinted card";
}

TEST_F(HintMonsterScreenTest, AStrikeDarkensTheTableAndShowsTheGhost) {
    OffscreenCanvas canvas(960, 640);
    playTable();
    orv::Dictionary* dict = orv::Dictionary::create();
    dict->setObject(orv::String::create("0"), "TriggerTimeVar");
    dict->setObject(orv::String::create("15"), "TriggerTime");
    dict->setObject(orv::String::create("1"), "MonsterType");
    dict->setObject(orv::String::create("1"), "MonsterAttackValue1");
    record()->setLevelMonsterModel(LevelMonsterModel::createLevelMonsterModel(dict));
    record()->setIsAppearMonster(true);
    startGame();
    // A spot of the table clear of cards, the ghost and its effect.
    const Point table(240, 200);
    const Color4B before = designPixel(shootScreen(canvas, "monster-before"), table);
    ASSERT_TRUE(runUntil([this] { return game()->getDisasterObject() != nullptr; }, 20.0f));
    step(3.0f);
    const PixelImage strike = shootScreen(canvas, "monster-strike");
    EXPECT_LT(brightness(designPixel(strike, table)), brightness(before) * 3 / 4)
        << "the table darkens";
    // The ghost stands at the lower left, over the dark.
    const Color4B ghost = designPixel(strike, Point(70, 60));
    EXPECT_GT(brightness(ghost), brightness(designPixel(strike, table)) + 30);
}

}  // namespace

#endif
