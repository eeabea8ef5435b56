/*
 * Builds three rows of star and caption from a treasure's map data and lights the won ones on
 * request. initConditionNode() fills won_, stars_ and labels_ in step, so one index reaches a
 * row's flag, sprite and label. checkCompleteCondition() then hands each won row to lightStill()
 * or, for the timed form, to lightAnimated(). The callback set by setOnThirdStarShown() fires only
 * in the timed form, and only when the third star is won.
 */
#include "WorldMap/MapConditionNode.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapTextFormats.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"

namespace {

const orv::Color3B kUnwon(70, 70, 70);
const orv::Color3B kWon(255, 255, 255);
constexpr float kRowStep = 22;
constexpr float kFirstStarDelay = 1.0f;
constexpr float kStarStepDelay = 0.4f;

// Indexed by row, so there must be a text for each of the kStarCount rows, and each may take only
// the one int that initConditionNode() passes.
const char* const kConditionTexts[] = {"分数达到%d", "剩余时间不小于%d秒", "连击数达到%d"};

// Swings between 1.2 and 0.85, one second each way. Callers set the scale to 0.85 first, so the
// first round starts where the later ones do.
orv::Action* pulse() {
    return orv::RepeatForever::create(
        orv::Sequence::create(orv::ScaleTo::create(1.0f, 1.2f), orv::ScaleTo::create(1.0f, 0.85f)));
}

}  // namespace

MapConditionNode* MapConditionNode::create(int chapter, int level, int treasureTag) {
    return orv::createAutoreleased(new (std::nothrow) MapConditionNode(),
                                   &MapConditionNode::initConditionNode, chapter, level,
                                   treasureTag);
}

bool MapConditionNode::initConditionNode(int chapter, int level, int treasureTag) {
    if (!Node::init())
        return false;
    chapter_ = chapter;
    level_ = level;
    treasureTag_ = treasureTag;
    orv::Dictionary* treasure =
        GameWorldMapManager::getInstance()->getTreasureInfo(chapter, level, treasureTag);
    // Without a treasure both texts are empty, and the loop below then shows 0 for each value and
    // counts no star as won; the three rows are built all the same.
    const std::vector<std::string> conditions =
        map_text::splitTriple(treasure ? treasure->stringForKey("TreasureCondition") : "");
    const std::vector<std::string> stars =
        map_text::splitTriple(treasure ? treasure->stringForKey("TreasureStars") : "");
    for (int i = 0; i < kStarCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        won_.push_back(at < stars.size() && stars[at] == "1");
        const int value = at < conditions.size() ? std::atoi(conditions[at].c_str()) : 0;
        // Rows go down from the node's origin: y is 0, -22 and -44.
        const float y = -kRowStep * static_cast<float>(i);
        orv::Sprite* star = orv::Sprite::createWithSpriteFrameName("map_prop_star.png");
        star->setPosition(-50, y);
        star->setColor(kUnwon);
        addChild(star);
        char text[64];
        std::snprintf(text, sizeof text, kConditionTexts[i], value);
        orv::LabelTTF* label = orv::LabelTTF::create(text, "Helvetica Bold", 10);
        label->setAnchorPoint(orv::Point(0, 0.5f));
        label->setPosition(-36, y);
        label->setColor(kUnwon);
        addChild(label);
        stars_.push_back(star);
        labels_.push_back(label);
    }
    return true;
}

// The bound is kStarCount, not the vector's size, so initConditionNode() must have filled the rows
// first.
orv::Sprite* MapConditionNode::getStar(int index) const {
    return index >= 0 && index < kStarCount ? stars_[static_cast<std::size_t>(index)] : nullptr;
}

orv::LabelTTF* MapConditionNode::getConditionLabel(int index) const {
    return index >= 0 && index < kStarCount ? labels_[static_cast<std::size_t>(index)] : nullptr;
}

bool MapConditionNode::isStarWon(int index) const {
    return index >= 0 && index < kStarCount && won_[static_cast<std::size_t>(index)];
}

int MapConditionNode::wonStarCount() const {
    int count = 0;
    for (int i = 0; i < kStarCount; ++i)
        count += isStarWon(i) ? 1 : 0;
    return count;
}

void MapConditionNode::checkCompleteCondition(bool animated) {
    int order = 0;
    for (int i = 0; i < kStarCount; ++i) {
        if (!isStarWon(i))
            continue;
        // Only won stars raise the order, so an unwon row leaves no gap: with the first and third
        // won, they start at 1.0 s and 1.4 s.
        if (animated)
            lightAnimated(i, order++);
        else
            lightStill(i);
    }
}

void MapConditionNode::lightStill(int index) {
    orv::Sprite* star = getStar(index);
    star->setColor(kWon);
    getConditionLabel(index)->setColor(kWon);
    star->setScale(0.85f);
    star->runAction(pulse());
}

void MapConditionNode::lightAnimated(int index, int order) {
    orv::Sprite* star = getStar(index);
    orv::LabelTTF* label = getConditionLabel(index);
    const float delay = kFirstStarDelay + kStarStepDelay * static_cast<float>(order);
    star->setScale(0.75f);
    // Called once for the star and once for the label, so that each runs an action of its own. The
    // Spawn lasts as long as its longer part, the 0.8 s of scaling.
    auto grow = [] {
        return orv::Spawn::create(
            orv::EaseElasticOut::create(orv::ScaleTo::create(0.8f, 1.0f), 0.3f),
            orv::TintTo::create(0.5f, kWon.r, kWon.g, kWon.b));
    };
    star->runAction(orv::Sequence::create({
        orv::DelayTime::create(delay),
        grow(),
    }));
    label->runAction(orv::Sequence::create(orv::DelayTime::create(delay), grow()));
    // The burst and the sound come 0.2 s into the growth.
    runAction(orv::Sequence::create(
        orv::DelayTime::create(delay + 0.2f), orv::CallFunc::create([this, star] {
            orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_StarAppear_Music.mp3");
            orv::ParticleSystem* burst = orv::ParticleSystem::create("firestar.plist");
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(star->getPosition());
            addChild(burst, 10);
        })));
    // With all three won the delay is 1.8 s: growth ends at 2.6 s and this step runs at 2.8 s, so
    // the pulse and the growth do not both drive the scale.
    if (index == kStarCount - 1) {
        // The third star pulses once grown.
        star->runAction(orv::Sequence::create(orv::DelayTime::create(delay + 1.0f),
                                              orv::CallFunc::create([this, star] {
                                                  star->setScale(0.85f);
                                                  star->runAction(pulse());
                                                  if (onThirdStarShown_)
                                                      onThirdStarShown_();
                                              })));
    }
}
