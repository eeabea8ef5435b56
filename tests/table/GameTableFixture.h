#pragma once

// A game table set up the way the game scene sets it up: a fresh writable
// folder with the shipped resources on the search path, the user manager with
// a game record filled from a card-data reply, a GameLayer on the stage with
// the controller's objects, and deterministic random sources and wall clock.
// Tests then step the clock, tap cards and the stock, swipe, and read the
// table. The shared table bot (playToEnd) plays a game to its end through
// touches.
//
// Usage:
//   class MyTest : public GameTableFixture {};
//   TEST_F(MyTest, Something) {
//       dealLayout(layout);   // or dealLevel(levelTag, taskTreasureTag)
//       startGame();          // objects built, game started, input enabled
//       tapBundle(0);
//       step(0.5f);
//       EXPECT_EQ(slotKind(0), 5);
//   }
//
// Feature tests include this header from their own suite; the suite defines
// ORV_RESOURCES_DIR (the shipped Resources folder) like the table suite does.
//
// The extra-props offer counts as made already, so running out of time or
// cards ends the game at once, as the table's tests expect; a test of the
// offer calls keepExtraPropsOffer() before building the table.
//
// Invariants checked after every test: no Ref object leaked, and no assertion
// failure fired that the test did not announce with expectAssertion().

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CannedReplies.h"
#include "GameCardsFactory.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/EnvironmentObjectV2.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/SlotCard.h"
#include "GameScene/HudObject/EndObject.h"
#include "GameServices.h"
#include "NetworkManager/CardDataReply.h"
#include "NetworkManager/ZJson.h"
#include "TableBot.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/BundleModel.h"
#include "UserManager/UserModel/FlopModel.h"
#include "UserManager/UserModel/GameModel.h"
#include "WorldMap/GameWorldMapManager.h"
#include "engine/ServicesTestFolder.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/MenuItemSprite.h"

namespace table_fixture {

inline orv::Array* kindsArray(const std::vector<int>& kinds) {
    orv::Array* array = orv::Array::createWithCapacity(kinds.size());
    for (int kind : kinds)
        array->addObject(orv::String::createWithFormat("%d", kind));
    return array;
}

// A bundle record with a fixed list of kinds (top first) and key depths
// (1 = the top card), in place of the card factory's deal.
class FixedBundleModel : public BundleModel {
public:
    static FixedBundleModel* create(int index, const std::vector<int>& kinds,
                                    const std::vector<int>& keyDepths) {
        auto* model = new FixedBundleModel();
        model->index_ = index;
        model->cards_.reset(kindsArray(kinds));
        model->keys_.reset(kindsArray(keyDepths));
        model->autorelease();
        return model;
    }
    int getBundleIndex() const override { return index_; }
    int getBundleBgTag() const override {
        return bundleBgTagForCardCount(getBundleInitCardsCount());
    }
    int getBundleInitCardsCount() const override { return static_cast<int>(cards_->count()); }
    orv::Array* getBundleCardsArray() const override { return cards_.get(); }
    orv::Array* getBundleKeysArray() const override { return keys_.get(); }
    int getBundleCoin() const override { return 10 * (index_ + 1); }
    int getBundleTreasureTag() const override { return 1000 + index_; }

private:
    FixedBundleModel() = default;
    int index_ = 0;
    orv::RefPtr<orv::Array> cards_;
    orv::RefPtr<orv::Array> keys_;
};

}  // namespace table_fixture

// A fixed table: kinds 1..13, 14 the joker.
struct TableLayout {
    // The stock, first dealt first (the first opens slot 0).
    std::vector<int> stock;
    // Each bundle's kinds, top card first.
    std::array<std::vector<int>, 7> bundles;
    // Key depths per bundle, 1 = the top card.
    std::array<std::vector<int>, 7> keys;
    // The flop's additional stock (the extra-cards prop); empty for none.
    std::vector<int> additionalStock;
};

// A table with the given stock and bundles (the first ones); every other
// bundle holds two cards of `filler`, a kind chosen to stay out of the way.
inline TableLayout layoutWith(std::vector<int> stock, const std::vector<std::vector<int>>& bundles,
                              int filler) {
    TableLayout layout;
    layout.stock = std::move(stock);
    for (std::size_t i = 0; i < 7; ++i)
        layout.bundles[i] = i < bundles.size() ? bundles[i] : std::vector<int>{filler, filler};
    return layout;
}

class GameTableFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        orv::AutoreleasePool::getInstance()->clear();
        baseline_ = orv::Ref::liveObjectCount();
        orv::random::seedArc4random(20240611);
        seedDeal(7);
        orv::WallClock::setFixed(1700000000.0);
        orv::setAssertHandler([this](const std::string& message) { fired_.push_back(message); });
        GameServices::start({folder.path(), {ORV_RESOURCES_DIR}});
    }

    void TearDown() override {
        GameServices::shutdown();
        orv::resetAssertHandler();
        orv::random::resetSources();
        orv::WallClock::reset();
        orv::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked by the test";
        EXPECT_EQ(fired_, expected_) << "assertion failures differ from the announced ones";
    }

    // The next assertion failure must carry `message`.
    void expectAssertion(const std::string& message) { expected_.push_back(message); }

    // The 48-bit generator the factory deals with, seeded for a repeatable
    // deal.
    void seedDeal(unsigned seed) {
        auto engine = std::make_shared<std::mt19937>(seed);
        orv::random::setLrand48Source(
            [engine] { return static_cast<long>((*engine)() & 0x7fffffffu); });
    }

    // --- setting up a game ------------------------------------------------------

    // A new game record for the level, filled from the card-data reply after
    // the card factory has dealt it (level tags -4 and -3 are the tutorial
    // layouts).
    void dealLevel(int levelTag, int taskTreasureTag = 0, int mapTag = 1) {
        UserManager* user = UserManager::sharedUserManager();
        user->gameSceneNewGame(mapTag, levelTag, taskTreasureTag);
        orv::Dictionary* reply = cardDataReply();
        ASSERT_NE(reply, nullptr);
        ASSERT_TRUE(applyCardDataReplyToGameRecord(reply));
    }

    // A game record for a fixed table. The table replaces the deal when the
    // game scene is built.
    void dealLayout(const TableLayout& layout, int mapTag = 1) {
        dealLevel(-4, 0, mapTag);
        layout_ = layout;
        hasLayout_ = true;
    }

    // The game scene as it opens: the game layer on the stage, the curtain
    // opened (the objects are built), the scenery's slide run to its end
    // (the game starts).
    void buildTable() {
        openCurtain();
        EnvironmentObjectV2* scenery = game()->getEnvironmentObjectV2();
        ASSERT_TRUE(runUntil([scenery] { return !scenery || scenery->isMoveFinished(); },
                             EnvironmentObjectV2::kMoveDuration + 1))
            << "the scenery's slide did not end";
    }

    // The game scene up to the curtain's opening: the slide has just begun.
    void openCurtain() {
        orv::Scene* scene = GameLayer::scene();
        ASSERT_NE(scene, nullptr);
        layer_ = static_cast<GameLayer*>(scene->getChildren().front());
        if (hasLayout_)
            applyLayout();
        if (!keepExtraPropsOffer_)
            record()->setGameUseAdditionalProps(true);
        orv::Director::getInstance()->runWithScene(scene);
        orv::Director::getInstance()->mainLoop(0);
        layer_->loadingSpriteDisappearAnimationEnd();
    }

    // The game will make its extra-props offer when time or cards run out.
    void keepExtraPropsOffer() { keepExtraPropsOffer_ = true; }

    // buildTable, then the clock runs until the player may touch the table
    // and nothing on it moves.
    void startGame() {
        buildTable();
        ASSERT_TRUE(runUntil([this] { return inputEnabled() && tableIdle(); }, 10.0f))
            << "the game did not open for play";
    }

    // --- clock and touches ------------------------------------------------------------

    void step(float seconds) { orv::Director::getInstance()->runFor(seconds); }
    void stepFrames(int frames) { orv::Director::getInstance()->runFrames(frames); }

    // Steps frame by frame until `done` holds; false when `seconds` passed
    // first.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done())
                return true;
            orv::Director::getInstance()->mainLoop(kFrame);
        }
        return done();
    }

    void tapAt(const orv::Point& point) {
        orv::Director::getInstance()->getTouchDispatcher()->injectTap(point);
    }

    // Taps the top card of bundle `index` (its place when the bundle is empty).
    void tapBundle(int index) {
        BundleObject* target = bundle(index);
        ASSERT_NE(target, nullptr);
        BundleCard* top = target->getTopCard();
        tapAt(top ? top->getCardWorldPos() : target->getPositionWithCardIndex(0));
    }

    // Taps the top card of the stock (its place when the stock is empty).
    void tapStock() {
        ASSERT_NE(flop(), nullptr);
        Card* top = flop()->getTopCard();
        tapAt(top ? top->getCardWorldPos()
                  : flop()->getFlopNode()->convertToWorldSpace(orv::Point(190, 255)));
    }

    // A drag of `dx` points to the right (left when negative) from `from`.
    void swipe(const orv::Point& from, float dx, int steps = 6) {
        orv::Director::getInstance()->getTouchDispatcher()->injectDrag(
            from, from + orv::Point(dx, 0), steps);
    }

    // --- reading the table ---------------------------------------------------------------

    // Null once the game has returned; the readers below then read an empty
    // table.
    GameManager* game() const { return GameManager::sharedGameManagerIfAny(); }
    GameLayer* layer() const { return layer_; }
    FlopObject* flop() const { return game() ? game()->getFlopObject() : nullptr; }
    BundleObject* bundle(int index) const {
        orv::Array* bundles = game() ? game()->getBundleObjects() : nullptr;
        if (!bundles || index < 0 || static_cast<std::size_t>(index) >= bundles->count())
            return nullptr;
        return static_cast<BundleObject*>(bundles->data()[static_cast<std::size_t>(index)]);
    }
    GameModel* record() const { return UserManager::sharedUserManager()->getGameModel(); }

    // Kind of bundle `index`'s top card; 0 when empty.
    int topKind(int index) const {
        BundleCard* top = bundle(index) ? bundle(index)->getTopCard() : nullptr;
        return top ? top->getCardKind() : 0;
    }
    std::vector<int> topKinds() const {
        std::vector<int> kinds;
        for (int i = 0; i < 7; ++i)
            kinds.push_back(topKind(i));
        return kinds;
    }
    // Kind of slot `slot`'s open card; 0 for a locked or waiting slot.
    int slotKind(int slot) const { return flop() ? flop()->getSlotCard(slot)->getCardKind() : 0; }
    // The frame the card's face shows ("card_12.png", "card_back.png", ...).
    static std::string faceOf(const Card* card) {
        const orv::SpriteFrame* frame = card->getCardSprite()->displayFrame();
        return frame ? frame->getName() : std::string();
    }
    int unlockedSlots() const { return flop() ? flop()->getCurUnlockSlotCount() : 0; }
    int stockLeft() const { return flop() ? flop()->getCurFlopCardCount() : 0; }
    int cardsLeft() const { return game() ? game()->bundleObjectCurAllCardCount() : 0; }
    int cardsInFlight() const { return game() ? game()->getCollectionCardNum() : 0; }
    bool inputEnabled() const {
        return game() && game()->commonInterfaceIsEnableUserGameLogicHandle();
    }
    bool tableIdle() const {
        return game() && !game()->commonIsFlopObjectAndBundleObjectRunningAnimation() &&
               cardsInFlight() == 0 && !anyBundleAnimating();
    }
    bool anyBundleAnimating() const {
        for (int i = 0; i < 7; ++i) {
            if (bundle(i) && bundle(i)->isRunningBundleAnimation())
                return true;
        }
        return false;
    }

    // --- the bot ---------------------------------------------------------------------------

    using BotResult = TableBot::Outcome;

    // The shared table bot plays through touches until the game has ended
    // and stored its result, or `maxSeconds` of game time passed.
    BotResult playToEnd(float maxSeconds = 900.0f) { return TableBot::playToEnd(maxSeconds); }

    // Taps the end panel's collect-all button if it shows; true when tapped.
    static bool tapCollectAllWhenShown() { return TableBot::tapCollectAllWhenShown(); }

private:
    void applyLayout() {
        GameModel* model = record();
        FlopModel* flopModel = model->getFlopModel();
        flopModel->setFlopInitCardsArray(table_fixture::kindsArray(layout_.stock));
        flopModel->setFlopUseAdditionalCardsProps(!layout_.additionalStock.empty());
        flopModel->setAdditionCardsArray(table_fixture::kindsArray(layout_.additionalStock));
        orv::Array* bundles = orv::Array::createWithCapacity(7);
        for (int i = 0; i < 7; ++i)
            bundles->addObject(table_fixture::FixedBundleModel::create(
                i, layout_.bundles[static_cast<std::size_t>(i)],
                layout_.keys[static_cast<std::size_t>(i)]));
        model->setBundleModelArray(bundles);
    }

protected:
    ServicesTestFolder folder;

private:
    long baseline_ = 0;
    std::vector<std::string> expected_;
    std::vector<std::string> fired_;
    TableLayout layout_;
    bool hasLayout_ = false;
    bool keepExtraPropsOffer_ = false;
    GameLayer* layer_ = nullptr;
};
