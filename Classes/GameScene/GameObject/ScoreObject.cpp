/*
 * Keeps score, combo and multiplier and shows them on the panel. Each collect enters through
 * handleOneScoreLogic, which freezes the interval clock, raises the combo, may raise the
 * multiplier, prices the collect from the time elapsed and restarts the clock. The real score
 * changes at once, while a timer counts the shown number up to it in steps. At victory the digits
 * move to the middle and count in the streak bonus, then return. Two static functions turn a score
 * into coins and a streak into label text.
 */
#include "GameScene/GameObject/ScoreObject.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/CardCollectModel.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/ImmortalAnimationType.h"
#include "GameScene/GameObject/MultiObject.h"
#include "UserManager/UserManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/platform/Random.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"

namespace {

const orv::Point kPanelHome(415, 410);
const orv::Point kPanelShown(415, 296);
const orv::Point kDigitsHome(5, 10);
const orv::Point kDigitsAtVictory(-110, -200);
constexpr float kDigitsScale = 0.4f;
constexpr float kDigitsCountingScale = 0.55f;
constexpr float kDigitsVictoryScale = 0.7f;
constexpr int kMultiBadgeZOrder = 300;
constexpr int kMaxMulti = 9;
constexpr int kMaxPenalty = 500;
// Every tenth collect of a combo raises the multiplier; the other multiples
// of four raise it by chance, five times in a hundred.
constexpr int kSureMultiplierEvery = 10;
constexpr int kChanceMultiplierEvery = 4;
constexpr std::uint32_t kChanceMultiplierPercent = 5;
// A collect this soon after the previous one earns the fast bonus; each full
// second beyond the slow limit costs a penalty step.
constexpr float kFastCollectSeconds = 0.5f;
constexpr float kSlowCollectSeconds = 1.0f;
constexpr float kClockInterval = 0.1f;
constexpr float kCountInterval = 0.01f;

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

std::string formatInt(const char* format, int value) {
    char text[32];
    // Text beyond 31 characters is cut. The multiplier frame name takes 24, as the multiplier is
    // capped at one digit.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void playEffect(const char* path) {
    orv::AudioEngine::getInstance()->playEffect(path);
}

}  // namespace

ScoreObject* ScoreObject::scoreObject() {
    return orv::createAutoreleased(new (std::nothrow) ScoreObject(), &ScoreObject::initObject);
}

ScoreObject::~ScoreObject() = default;

bool ScoreObject::initObject() {
    if (!Node::init())
        return false;
    buildPieces();
    return true;
}

void ScoreObject::buildPieces() {
    scoreLabel_ =
        orv::LabelAtlas::create(formatInt("%d", shownScore_), "CoinLabelAtlas.png", 32, 32, '+');
    // Anchored at its right end, the number grows to the left as digits are added.
    scoreLabel_->setAnchorPoint(orv::Point(1, 0.5f));
    scoreLabel_->setPosition(kDigitsHome);
    scoreLabel_->setScale(kDigitsScale);
    addChild(scoreLabel_);

    multiSprite_ = orv::Sprite::createWithSpriteFrameName("gamelayer_multi_2_16.png");
    multiSprite_->setAnchorPoint(orv::Point(0.5f, 1));
    multiSprite_->setPosition(36, 22);
    multiSprite_->setVisible(false);
    addChild(multiSprite_);

    winSprite_ = orv::Sprite::createWithSpriteFrameName("game_win.png");
    winSprite_->setPosition(-175, -120);
    winSprite_->setVisible(false);
    // Invisible and without size, ready for the fade and growth in runGameEndActionGoStart.
    winSprite_->setOpacity(0);
    winSprite_->setScale(0);
    addChild(winSprite_);

    winStreakLabel_ = orv::LabelAtlas::create("0", "chineseAtlas.png", 25, 25, '0');
    winStreakLabel_->setAnchorPoint(orv::Point(1, 0.5f));
    winStreakLabel_->setPosition(-175, -160);
    winStreakLabel_->setVisible(false);
    addChild(winStreakLabel_);

    winStreakSprite_ = orv::Sprite::createWithSpriteFrameName("game_winStreak.png");
    winStreakSprite_->setPosition(-150, -160);
    winStreakSprite_->setVisible(false);
    addChild(winStreakSprite_);

    comboSprite_ = orv::Sprite::createWithSpriteFrameName("game_comb_title.png");
    comboSprite_->setPosition(40, -75);
    comboSprite_->setOpacity(0);
    addChild(comboSprite_);

    comboLabel_ = orv::LabelAtlas::create("0", "ComboLabelAtlas.png", 15, 20, '0');
    comboLabel_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    comboLabel_->setPosition(37, -55);
    comboLabel_->setOpacity(0);
    addChild(comboLabel_);
}

// --- scoring ------------------------------------------------------------------------------

void ScoreObject::handleOneScoreLogic(CardCollectModel* model) {
    if (!ORV_CHECK(model != nullptr, "没有收牌记录"))
        return;
    // The clock only pauses here and keeps its value, which caculateScore reads;
    // startTimeCaculateSchedule at the end sets it to zero for the next collect.
    stopTimeCaculateSchedule();
    addCombo(1);
    const int combo = curCombo_;
    playCollectSound(combo);
    const bool gained = decideMultiplierGain(combo, model);
    if (gained) {
        // The multiplier has to rise before the badge and the price are made: the badge shows the
        // new value, and caculateScore takes the one before as the new value less one.
        addMulti(1);
        flyMultiplierBadge(model->getCardWorldPosition());
        if (GameManager* manager = game())
            manager->immortalObjectUpdateState(kImmortalDoubleHit);
    }
    const int points = caculateScore(gained);
    addScore(points, false);
    const CardCollectType type = model->getCardCollectType();
    // Only these two kinds show their points at the slot of the collected card; the others just
    // add to the score.
    if (type == kCardCollectTaken || type == kCardCollectExploded) {
        GameManager* manager = game();
        if (FlopObject* flop = manager ? manager->getFlopObject() : nullptr)
            flop->addScoreEffect(model->getSlotIndexToCollect(), points);
    }
    startTimeCaculateSchedule();
}

void ScoreObject::playCollectSound(int combo) {
    // The eighth and ninth of every ten have sounds of their own.
    switch (combo % kSureMultiplierEvery) {
        case 8:
            playEffect("GameMusic/card_combo8.mp3");
            break;
        case 9:
            playEffect("GameMusic/card_combo9.mp3");
            break;
        default:
            if (GameManager* manager = game())
                manager->musicObjectPlayNextBundleCardMusic();
            break;
    }
}

bool ScoreObject::decideMultiplierGain(int combo, CardCollectModel* model) {
    if (combo > 0 && combo % kSureMultiplierEvery == 0) {
        playEffect("GameMusic/card_combo10.mp3");
        model->setNeedGenerateMultiProps(true);
    } else if (combo > 0 && combo % kChanceMultiplierEvery == 0) {
        // The remainder runs from 0 to 99, and 0 to 4 succeed. Combos 4, 8, 12 and 16 come here,
        // while 20 has already taken the sure branch.
        if (orv::random::arc4random() % 100 < kChanceMultiplierPercent)
            model->setNeedGenerateMultiProps(true);
    }
    // Returning the model's flag rather than a local result lets a flag set before this call count
    // as a gain too.
    return model->getNeedGenerateMultiProps();
}

void ScoreObject::flyMultiplierBadge(const orv::Point& from) {
    GameManager* manager = game();
    orv::Node* layer = manager ? manager->getGameLayer() : nullptr;
    if (!layer)
        return;
    MultiObject* badge = MultiObject::createMultiObject(curMulti_);
    if (!badge)
        return;
    // The badge belongs to the game layer, not to the panel, so both world positions are converted
    // into the layer's space.
    layer->addChild(badge, kMultiBadgeZOrder);
    badge->runActionStart(layer->convertToNodeSpace(from),
                          layer->convertToNodeSpace(getMultiLabelPosition()));
}

int ScoreObject::caculateScore(bool gained) {
    const float seconds = secondCount_;
    const int fast = seconds <= kFastCollectSeconds ? scoreEveryFastClick_ : 0;
    const float over = seconds > kSlowCollectSeconds ? seconds - kSlowCollectSeconds : 0.0f;
    // Within a combo the value of the last collect is carried on, so prices build up. With units
    // of 100 per click and 10 per combo at multiplier 2, two collects of medium speed give 200 +
    // 20 = 220 and then 220 + 20 = 240.
    const int base = preScore_ != 0 ? preScore_ : scoreEveryNormalClick_ * curMulti_;
    int points = base + scoreEveryCombo_ * curMulti_ + fast;
    // The carried base was priced at the old multiplier; this rescales it.
    if (gained && ORV_CHECK(curMulti_ > 1, "倍数未提升"))
        points += base / (curMulti_ - 1);
    // Only full seconds count: a collect after 3.7 s is 2.7 s over the limit and costs two steps.
    // Values at or below the base line are spared.
    const int penalty = static_cast<int>(over) * scoreEveryPunishable_;
    if (penalty > 0 && points > scoreBaseLine_) {
        // A penalty above zero implies a step size other than zero, so the division is sound. With
        // a step of 50, twelve seconds over make 600, capped to 500, hence ten steps.
        const int steps = std::min(penalty, kMaxPenalty) / scoreEveryPunishable_;
        for (int i = 1; i <= steps; ++i) {
            // The steps grow: with a unit of 10, three of them take 10, 20 and 30, together 60.
            points -= scoreEveryPunishable_ * i;
            // A slow collect never drops a value further than one unit below
            // the base line: that unit comes back.
            if (points < scoreBaseLine_) {
                points += scoreEveryPunishable_;
                break;
            }
        }
    }
    // The price after bonuses and penalty becomes the base of the next collect, until
    // interruptCombo sets it back to zero.
    preScore_ = points;
    return points;
}

void ScoreObject::addScore(int points, bool effect) {
    static_cast<void>(effect);
    setScoreValue(curScore_ + points);
}

void ScoreObject::addCombo(int n) {
    setComboValue(curCombo_ + n);
}

void ScoreObject::addMulti(int n) {
    setMultiValue(curMulti_ + n);
}

void ScoreObject::addCoin(int n) {
    coinCount_ += n;
}

void ScoreObject::setComboValue(int combo) {
    maxCombo_ = std::max(maxCombo_, combo);
    if (combo >= 1) {
        // A fade or pulse still running from the last change would work against the new one.
        comboSprite_->stopAllActions();
        comboLabel_->stopAllActions();
        comboSprite_->setOpacity(255);
        comboLabel_->setOpacity(255);
        comboLabel_->setScale(1.0f);
        comboLabel_->setString(formatInt("%d", combo));
        // Zero or less fades the title and number out, but only if a combo was showing. This test
        // needs the old value, so curCombo_ is assigned last.
        comboLabel_->runAction(orv::Sequence::create(orv::ScaleTo::create(0.3f, 1.4f),
                                                     orv::ScaleTo::create(0.2f, 1.0f)));
    } else if (curCombo_ >= 1) {
        comboSprite_->runAction(orv::FadeOut::create(0.5f));
        comboLabel_->runAction(orv::FadeOut::create(0.5f));
    }
    curCombo_ = combo;
}

void ScoreObject::setMultiValue(int multi) {
    // At 9 a further gain leaves the value unchanged; the maximum is taken after the cap and so
    // never passes 9 here.
    curMulti_ = std::min(multi, kMaxMulti);
    maxMulti_ = std::max(maxMulti_, curMulti_);
}

void ScoreObject::setScoreValue(int score) {
    curScore_ = score;
    if (!gameEndAddScore_)
        scoreLabel_->runAction(orv::ScaleTo::create(0.2f, kDigitsCountingScale));
    runScoreActionStart();
}

void ScoreObject::interruptCombo() {
    setComboValue(0);
    // With no carried value the next collect is priced from the plain click value again. The
    // multiplier itself survives the break.
    preScore_ = 0;
    secondCount_ = 0;
    fastClick_ = false;
}

// --- the collect-interval clock ---------------------------------------------------------------

void ScoreObject::stopTimeCaculateSchedule() {
    isNeedSchedule_ = false;
}

void ScoreObject::startTimeCaculateSchedule() {
    secondCount_ = 0;
    isNeedSchedule_ = true;
}

void ScoreObject::timeCaculateSchedule(float dt) {
    if (isNeedSchedule_)
        secondCount_ += dt;
}

// --- display -------------------------------------------------------------------------------------

void ScoreObject::displayMutiSprite() {
    // Uses the multiplier at the time of the call, so with two badges in flight the first arrival
    // already shows the later value.
    multiSprite_->setDisplayFrameWithName(formatInt("gamelayer_multi_%d_16.png", curMulti_));
    multiSprite_->setVisible(true);
}

orv::Point ScoreObject::getMultiLabelPosition() const {
    // Valid while the picture is still hidden, as it is when the first badge needs its target.
    return convertToWorldSpace(multiSprite_->getPosition());
}

orv::Point ScoreObject::getScoreLabelPosition() const {
    return convertToWorldSpace(scoreLabel_->getPosition());
}

void ScoreObject::runAppearActionStart(float delay) {
    appearAnimation_ = true;
    runAction(orv::Sequence::create({
        orv::DelayTime::create(std::max(delay, 0.0f)),
        orv::EaseElasticOut::create(orv::MoveTo::create(1.0f, kPanelShown), 0.8f),
        orv::CallFunc::create([this] {
            appearAnimation_ = false;
            // The first collect of the game is timed from here.
            schedule(orv_schedule_selector(ScoreObject::timeCaculateSchedule), kClockInterval);
        }),
    }));
}

void ScoreObject::runDisappearActionStart(float delay) {
    disappearAnimation_ = true;
    runAction(orv::Sequence::create({
        orv::DelayTime::create(std::max(delay, 0.0f)),
        orv::EaseExponentialOut::create(orv::MoveTo::create(1.0f, kPanelHome)),
        orv::CallFunc::create([this] { disappearAnimation_ = false; }),
    }));
}

void ScoreObject::runScoreActionStart() {
    scoreAnimation_ = true;
    // A gain during a running count needs no second timer, since each step reads the current
    // target anew.
    if (!isScheduled(orv_schedule_selector(ScoreObject::runScoreActionStep)))
        schedule(orv_schedule_selector(ScoreObject::runScoreActionStep), kCountInterval);
}

void ScoreObject::runScoreActionPause() {
    unschedule(orv_schedule_selector(ScoreObject::runScoreActionStep));
}

void ScoreObject::runScoreActionStep(float dt) {
    static_cast<void>(dt);
    const int shown = shownScore_;
    // A shown number above the target, after the score has been lowered, jumps straight down; only
    // increases are counted step by step.
    if (shown >= curScore_) {
        if (shown != curScore_)
            showScore(curScore_);
        runScoreActionPause();
        scoreAnimation_ = false;
        if (!gameEndAddScore_)
            scoreLabel_->runAction(orv::ScaleTo::create(0.2f, kDigitsScale));
        return;
    }
    if (gameEndAddScore_)
        playEffect("GameMusic/game_music_endAddScore.mp3");
    const int gap = curScore_ - shown;
    // The step shrinks with the gap. From 0 to 237 the display goes 100, 200, 210, 220, 230, and
    // the minimum below cuts the last step to 7.
    const int increment = gap > 5000 ? 5000 : gap > 1000 ? 1000 : gap > 100 ? 100 : 10;
    showScore(std::min(shown + increment, curScore_));
}

void ScoreObject::showScore(int score) {
    shownScore_ = score;
    scoreLabel_->setString(formatInt("%d", score));
}

float ScoreObject::runGameEndActionGoStart(float delay) {
    // Halts a count in progress; the callback below resumes it, bonus included, once the digits
    // have arrived.
    runScoreActionPause();
    delay = std::max(delay, 0.0f);
    // A scaling begun by the last score change would otherwise compete with the growth to victory
    // size.
    scoreLabel_->stopAllActions();
    scoreLabel_->runAction(orv::Sequence::create({
        orv::DelayTime::create(delay),
        orv::Spawn::create(orv::MoveTo::create(1.0f, kDigitsAtVictory),
                           orv::ScaleTo::create(1.0f, kDigitsVictoryScale)),
        orv::CallFunc::create([this] {
            // From here on the count plays its own sound at every step and leaves the size of the
            // digits alone.
            gameEndAddScore_ = true;
            runScoreActionStart();
        }),
    }));
    winSprite_->setVisible(true);
    winSprite_->runAction(orv::Sequence::create(
        orv::DelayTime::create(delay),
        orv::Spawn::create(orv::FadeIn::create(1.0f), orv::ScaleTo::create(1.0f, 1.0f))));

    // The streak already counts this victory.
    const int streak = UserManager::sharedUserManager()->userModelGetUserWinStreak();
    winStreakLabel_->setString(winStreakText(streak));
    for (orv::Node* piece :
         {static_cast<orv::Node*>(winStreakLabel_), static_cast<orv::Node*>(winStreakSprite_)}) {
        piece->setVisible(true);
        piece->setOpacity(0);
        piece->setScale(0);
        piece->runAction(orv::Sequence::create(
            orv::DelayTime::create(delay),
            orv::Spawn::create(orv::FadeIn::create(1.0f), orv::ScaleTo::create(1.0f, 1.0f))));
    }
    // The bonus is counted in once the digits have moved.
    curScore_ += streak * 1000;
    // The length of the move alone; the delay is not included.
    return 1.0f;
}

float ScoreObject::runGameEndActionBackStart(float delay) {
    delay = std::max(delay, 0.0f);
    for (orv::Node* piece :
         {static_cast<orv::Node*>(winSprite_), static_cast<orv::Node*>(winStreakLabel_),
          static_cast<orv::Node*>(winStreakSprite_)}) {
        piece->runAction(orv::Sequence::create(
            orv::DelayTime::create(delay),
            orv::Spawn::create(orv::FadeOut::create(1.0f), orv::ScaleTo::create(1.0f, 0))));
    }
    scoreLabel_->runAction(orv::Sequence::create({
        orv::DelayTime::create(delay),
        orv::Spawn::create(orv::MoveTo::create(1.0f, kDigitsHome),
                           orv::ScaleTo::create(1.0f, kDigitsScale)),
        orv::CallFunc::create([this] { runScoreActionStart(); }),
    }));
    return 1.0f;
}

// --- rules
// ------------------------------------------------------------------------------------------

int ScoreObject::convertCoinForScore(int score) {
    static const struct {
        int above;
        int coins;
    } kTable[] = {{149998, 400}, {124998, 350}, {99998, 300}, {74998, 250}, {49998, 200},
                  {24998, 150},  {17498, 125},  {9998, 100},  {4998, 50}};
    for (const auto& row : kTable) {
        // The rows must stay in descending order, as the first match decides. The limits are
        // exclusive: 4998 gives nothing, 4999 gives 50 and 10000 gives 100.
        if (score > row.above)
            return row.coins;
    }
    return 0;
}

std::string ScoreObject::winStreakText(int streak) {
    const std::string digits = formatInt("%d", streak);
    // A two-digit streak gets a '0' between its digits unless it ends in zero: 23 becomes "203"
    // and 12 becomes "102", while 7 and 20 stay as they are.
    if (streak > 9 && streak % 10 != 0 && digits.size() >= 2) {
        std::string text;
        text += digits[0];
        text += '0';
        text += digits[1];
        return text;
    }
    return digits;
}
