#pragma once

// The table fixture with a player record that owns every prop and the four
// extra props, for the props' tests: their parameters are small and known,
// so each test can count what a prop does.

#include <vector>

#include "GameScene/GameObject/GamePropsItem.h"
#include "GameScene/GameObject/PropsGameObject.h"
#include "GameScene/HudObject/AdditionalPropsObject.h"
#include "orv/services/RecordingAudioBackend.h"
#include "table/GameTableFixture.h"

namespace store_test {

// The parameters the player's props have in these tests.
constexpr int kTimeSeconds = 10;
constexpr int kGrenadeBundles = 3;
constexpr int kDetonatorFirst = 3;
constexpr int kDetonatorSecond = 1;
constexpr int kExtraCards = 5;
constexpr int kConsecutivePairs = 2;

// The extra props: price and amount by tag.
struct ExtraProp {
    int tag;
    int type;
    int diamonds;
    int amount;
};
constexpr ExtraProp kExtraProps[] = {{0, 1, 3, 5}, {1, 1, 6, 8}, {2, 0, 3, 15}, {3, 0, 6, 30}};

}  // namespace store_test

class PropsTableFixture : public GameTableFixture {
protected:
    // The player record: every prop with the parameters above, the extra
    // props, and `diamonds`.
    void givePlayer(int diamonds) {
        struct Prop {
            int info, param1, param2;
        };
        const Prop props[] = {{1, store_test::kTimeSeconds, 0},
                              {2, store_test::kGrenadeBundles, 0},
                              {4, store_test::kDetonatorFirst, store_test::kDetonatorSecond},
                              {8, store_test::kExtraCards, 0},
                              {16, store_test::kConsecutivePairs, 0}};
        orv::Dictionary* info = orv::Dictionary::create();
        info->setObject(orv::String::createWithFormat("%d", diamonds), "UserDiamond");
        info->setObject(orv::String::create("5000"), "UserCoin");
        orv::Array* list = orv::Array::create();
        for (const Prop& p : props) {
            orv::Dictionary* prop = orv::Dictionary::create();
            prop->setObject(orv::String::createWithFormat("%d", p.info), "PropsTag");
            prop->setObject(orv::String::create("1"), "PropsLevel");
            prop->setObject(orv::String::createWithFormat("%d", p.param1), "PropsParam1");
            prop->setObject(orv::String::createWithFormat("%d", p.param2), "PropsParam2");
            list->addObject(prop);
        }
        info->setObject(list, "userPropsItem");
        orv::Array* extras = orv::Array::create();
        for (const store_test::ExtraProp& e : store_test::kExtraProps) {
            orv::Dictionary* extra = orv::Dictionary::create();
            extra->setObject(orv::String::createWithFormat("%d", e.tag), "addPropsTag");
            extra->setObject(orv::String::createWithFormat("%d", e.type), "addPropsType");
            extra->setObject(orv::String::createWithFormat("%d", e.diamonds),
                             "addPropsNeedDiamond");
            extra->setObject(orv::String::createWithFormat("%d", e.amount), "addPropsContentCount");
            extras->addObject(extra);
        }
        info->setObject(extras, "userAdditionalPropsItem");
        UserManager::sharedUserManager()->userManagerSetUserInfoData(info);
    }

    // The props taken into the next game (their information bits).
    void takeProps(int bits) { UserManager::sharedUserManager()->setUserChooseProps(bits); }

    PropsGameObject* bar() const { return game() ? game()->getPropsGameObject() : nullptr; }
    AdditionalPropsObject* offer() const {
        return game() ? game()->getAdditionalPropsObject() : nullptr;
    }
    std::vector<GamePropsItem*> buttons() const {
        std::vector<GamePropsItem*> items;
        if (bar()) {
            for (orv::Ref* object : *bar()->getPropsArray())
                items.push_back(static_cast<GamePropsItem*>(object));
        }
        return items;
    }
    int cardCount(int index) const { return bundle(index) ? bundle(index)->getCurCardCount() : 0; }
    std::vector<int> cardCounts() const {
        std::vector<int> counts;
        for (int i = 0; i < 7; ++i)
            counts.push_back(cardCount(i));
        return counts;
    }
    // The depth (0 = top) of the first card of bundle `index` carrying
    // `func`; -1 for none.
    int depthOf(int index, int func) const {
        for (int d = 0; d < cardCount(index); ++d) {
            if (bundle(index)->getCardAtIndex(d)->hasCardFunction(func))
                return d;
        }
        return -1;
    }
    std::size_t explosionsPlayed() const {
        std::size_t count = 0;
        for (const std::string& path :
             orv::AudioEngine::getInstance()->getRecordingBackend()->effectsPlayed()) {
            if (path.find("game_music_explosion1") != std::string::npos)
                ++count;
        }
        return count;
    }
    // Taps the middle of a node on the screen.
    void tapNode(const orv::Node* node) {
        tapAt(node->convertToWorldSpace(
            orv::Point(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }
    // The game goes as the loading scene drops it, so the test can deal
    // another.
    void endThisGame() {
        if (game())
            game()->cleanGameObject();
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
        orv::Director::getInstance();
    }
    bool settled(float seconds = 10.0f) {
        return runUntil([this] { return tableIdle(); }, seconds);
    }
};
