/*
 * Records one game at a time and plays a recorded one back by driving the director with the noted
 * steps and touches. A single process-wide session carries the state: the hooks leave the server's
 * texts in it, the start of the layer's build opens a recording or a playback, and the node in the
 * scene counts frames. While recording, that node also takes the notes and writes the file when it
 * leaves the scene. Playback fills the game record first, then builds the scene, then feeds it
 * frame by frame until the steps run out or the node has left.
 */
#include "GameScene/GameReplay.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

#include "AppDelegate.h"
#include "GameCardsFactory.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/AutomatorObject.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/ScoreObject.h"
#include "GameScene/GameObject/SlotCard.h"
#include "GameScene/GameObject/TimeObject.h"
#include "NetworkManager/CardDataReply.h"
#include "NetworkManager/ZJson.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/BundleModel.h"
#include "UserManager/UserModel/FlopModel.h"
#include "UserManager/UserModel/GameModel.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/input/TouchDelegate.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"
#include "orv/services/FileUtils.h"
#include "orv/services/NotificationCenter.h"

namespace {

using Phase = GameReplayFile::Touch::Phase;

// The first tutorial layouts have tags of their own below the map levels.
constexpr int kFirstTutorialLevel = -4;
constexpr int kSecondTutorialLevel = -3;

// The parts of the player's record that sign the player in.
constexpr const char* kSignInKeys[] = {"UserToken", "UserAccount"};

// Shared by the hooks, the ReplayNode and play(). With `active` set, a null `playing` means a
// recording and a non-null one a playback; with `active` clear, the node neither counts nor notes.
struct Session {
    bool recordingOn = false;
    // The game being recorded or played back.
    bool active = false;
    // Borrowed from the caller of play() for the length of that call, and set back to null before
    // play() returns.
    const GameReplayFile* playing = nullptr;
    // Filled while a game is recorded; finish() copies it to `last` once the result is known.
    GameReplayFile current;
    GameReplayFile last;
    // These three texts arrive before the layer builds, so they wait here until gameLayerWillBuild
    // copies them into the new file. They are kept afterwards and serve the next game too if no
    // newer text comes.
    std::string lastReply;
    std::string lastPlayer;
    std::string lastLevelInfo;
    // Frames started since the layer began to build. It doubles as the index of the next frame,
    // which is what the noted touches refer to.
    int frames = 0;
    std::function<void(int)> observer;
};

// Built on the first call, so it exists for whichever hook comes first.
Session& session() {
    static Session s;
    return s;
}

GameModel* record() {
    return UserManager::sharedUserManager()->getGameModel();
}

// The play's random sources from one seed: arc4random, and the 48-bit
// generator of the music and the shakes.
void seedPlay(unsigned seed) {
    // The same seed must give the same numbers in recording and playback; the output of
    // std::mt19937 is fixed by the C++ standard.
    orv::random::seedArc4random(seed);
    // The xor gives this generator a seed different from the one above. The lambda shares
    // ownership of the engine, which therefore lives as long as the source is installed.
    auto engine = std::make_shared<std::mt19937>(seed ^ 0x9e3779b9u);
    // The mask keeps 31 bits, 0 to 2147483647, the range of lrand48, so the result is not negative
    // even where long has 32 bits.
    orv::random::setLrand48Source(
        [engine] { return static_cast<long>((*engine)() & 0x7fffffffu); });
}

// Copies an array of strings into plain tokens, one for each item, so positions are kept. An empty
// or non-string item becomes "-", because the file separates tokens by spaces and an empty one
// would vanish: "A", "", "B" gives A - B. A null array gives no tokens.
std::vector<std::string> tokensOf(orv::Array* strings) {
    std::vector<std::string> tokens;
    if (!strings)
        return tokens;
    for (orv::Ref* item : *strings) {
        auto* text = dynamic_cast<orv::String*>(item);
        tokens.push_back(text && !text->getString().empty() ? text->getString() : "-");
    }
    return tokens;
}

// The way back from tokensOf; a "-" stays the text "-" and is not turned into an empty string.
orv::Array* arrayOf(const std::vector<std::string>& tokens) {
    orv::Array* array = orv::Array::createWithCapacity(tokens.size());
    for (const std::string& token : tokens)
        array->addObject(orv::String::create(token));
    return array;
}

// The dealt game as the record holds it once the curtain opens.
void noteDeal(GameReplayFile& file) {
    // Without a record the file keeps its defaults, and without a flop model the two stocks stay
    // empty.
    GameModel* model = record();
    if (!model)
        return;
    file.mapTag = model->getGameMapTag();
    file.levelTag = model->getGameLevelTag();
    file.taskTreasureTag = model->getTaskTreasureTag();
    file.propsInfo = model->getGamePropsInfo();
    file.extraPropsOfferMade = model->getGameUseAdditionalProps();
    if (FlopModel* flop = model->getFlopModel()) {
        file.stock = tokensOf(flop->getFlopInitCardsArray());
        file.extraStock = tokensOf(flop->getAdditionCardsArray());
        file.extraStockUsed = flop->getFlopUseAdditionalCardsProps();
    }
    // Emptied first so that a second call cannot append the bundles twice.
    file.bundles.clear();
    if (orv::Array* bundles = model->getBundleModelArray()) {
        for (orv::Ref* item : *bundles) {
            auto* bundle = dynamic_cast<BundleModel*>(item);
            // The file stores no index: a bundle's place in this list is the index play() later
            // gives its ReplayBundleModel.
            if (!bundle)
                continue;
            GameReplayFile::Bundle noted;
            noted.coin = bundle->getBundleCoin();
            noted.treasureTag = bundle->getBundleTreasureTag();
            noted.missionTreasure = bundle->getBundleIsMissionTreasure();
            noted.treasureName = bundle->getBundleTreasureName();
            noted.cards = tokensOf(bundle->getBundleCardsArray());
            noted.keys = tokensOf(bundle->getBundleKeysArray());
            file.bundles.push_back(std::move(noted));
        }
    }
}

// The count of cards comes from the caller, because it is kept by the game manager and not by the
// record. Without a record the other values keep their defaults.
GameReplayFile::Result resultNow(int cardsLeft) {
    GameReplayFile::Result result;
    if (GameModel* model = record()) {
        result.endType = model->getGameEndType();
        result.score = model->getGameGetScore();
        result.levelCleared = model->getGameLevelComplish();
    }
    result.cardsLeft = cardsLeft;
    return result;
}

// A bundle record holding what the file noted, in place of the factory's
// deal.
class ReplayBundleModel : public BundleModel {
public:
    // Returns an autoreleased model, or null when memory runs out; the caller has to hand it to an
    // owner such as an array.
    static ReplayBundleModel* create(int index, const GameReplayFile::Bundle& noted) {
        auto* model = new (std::nothrow) ReplayBundleModel(index, noted);
        if (model)
            model->autorelease();
        return model;
    }
    int getBundleIndex() const override { return index_; }
    // The file holds no background tag; it follows from the number of cards.
    int getBundleBgTag() const override {
        return bundleBgTagForCardCount(getBundleInitCardsCount());
    }
    // Counted from the array that getBundleCardsArray hands out, so the two cannot disagree.
    int getBundleInitCardsCount() const override { return static_cast<int>(cards_->count()); }
    orv::Array* getBundleCardsArray() const override { return cards_.get(); }
    orv::Array* getBundleKeysArray() const override { return keys_.get(); }
    int getBundleCoin() const override { return noted_.coin; }
    int getBundleTreasureTag() const override { return noted_.treasureTag; }
    bool getBundleIsMissionTreasure() const override { return noted_.missionTreasure; }
    const std::string& getBundleTreasureName() const override { return noted_.treasureName; }

private:
    // The arrays are built anew from the tokens and held by RefPtr, so they stay as long as the
    // model does.
    ReplayBundleModel(int index, const GameReplayFile::Bundle& noted)
        : index_(index), noted_(noted), cards_(arrayOf(noted.cards)), keys_(arrayOf(noted.keys)) {}
    int index_;
    // A copy, so that the model can stay in the game record after the caller's replay file is
    // gone.
    GameReplayFile::Bundle noted_;
    orv::RefPtr<orv::Array> cards_;
    orv::RefPtr<orv::Array> keys_;
};

// In the game scene (beside the game layer, which the game pauses) while a
// game is recorded or played back: counts the
// frames, notes their steps and claims every touch first, without
// swallowing it, to note it.
class ReplayNode : public orv::Node, public orv::TouchDelegate {
public:
    static ReplayNode* create() {
        return orv::createAutoreleased(new (std::nothrow) ReplayNode(), &ReplayNode::init);
    }

    void onEnter() override {
        orv::Node::onEnter();
        // First in every frame, so that whatever happens in frame n sees n + 1
        // frames counted, and a touch between frames sees the frames before it.
        scheduleUpdate(INT_MIN);
        // With a later place, a delegate that swallows touches could keep them from being noted.
        orv::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, INT_MIN,
                                                                                false);
        orv::NotificationCenter* centre = orv::NotificationCenter::getInstance();
        // play() posts these same notices during a playback; noteApp drops them then, as it does
        // while no game is active.
        centre->addObserver(
            this, [this](orv::Ref*) { noteApp(Phase::Background); },
            AppDelegate::kEnterBackgroundNotification);
        centre->addObserver(
            this, [this](orv::Ref*) { noteApp(Phase::Foreground); },
            AppDelegate::kEnterForegroundNotification);
    }

    // Leaving the scene is what ends a game here. finish() clears `active`, which writes the file
    // after a recording and stops the loop of play() during a playback.
    void onExit() override {
        orv::NotificationCenter::getInstance()->removeAllObservers(this);
        orv::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        unscheduleUpdate();
        finish();
        orv::Node::onExit();
    }

    void update(float dt) override {
        Session& s = session();
        if (!s.active)
            return;
        // The table as the last frame and this frame's touches left it.
        if (s.observer)
            s.observer(s.frames);
        // In a playback the step came from the file and is not noted again.
        if (!s.playing)
            s.current.frameSteps.push_back(dt);
        ++s.frames;
        // Kept from frame to frame because finish() needs the number and does not ask the game
        // manager for it; when there is no manager the last count stands.
        if (GameManager* game = GameManager::sharedGameManagerIfAny())
            cardsLeft_ = game->bundleObjectCurAllCardCount();
    }

    // Returning true claims the touch, without which its moves and its end would not be delivered
    // here.
    bool onTouchBegan(orv::Touch* touch) override {
        note(Phase::Began, touch);
        return true;
    }
    void onTouchMoved(orv::Touch* touch) override { note(Phase::Moved, touch); }
    void onTouchEnded(orv::Touch* touch) override { note(Phase::Ended, touch); }
    void onTouchCancelled(orv::Touch* touch) override { note(Phase::Cancelled, touch); }

private:
    ReplayNode() = default;

    // The frame noted is the one the touch comes before. A touch arriving after frames 0 to 4 have
    // run sees `frames` at 5, and play() delivers it just before it runs frame 5.
    void note(Phase phase, orv::Touch* touch) {
        Session& s = session();
        if (!s.active || s.playing)
            return;
        GameReplayFile::Touch noted;
        noted.frame = s.frames;
        noted.phase = phase;
        noted.id = touch->getId();
        noted.x = touch->getLocation().x;
        noted.y = touch->getLocation().y;
        s.current.touches.push_back(noted);
    }

    // The game pauses behind its panel when the app goes to the background.
    void noteApp(Phase phase) {
        // Goes into the same list as the touches, so its order among them is kept. The id and the
        // position stay at their defaults, and the file writes them all the same.
        Session& s = session();
        if (!s.active || s.playing)
            return;
        GameReplayFile::Touch noted;
        noted.frame = s.frames;
        noted.phase = phase;
        s.current.touches.push_back(noted);
    }

    void finish() {
        Session& s = session();
        if (!s.active)
            return;
        // Cleared before anything else, so a further call does nothing and a running play() leaves
        // its loop.
        s.active = false;
        if (s.playing)
            return;
        s.current.result = resultNow(cardsLeft_);
        // `last` is complete before the disk is touched, so lastRecorded() has the game even when
        // the write below fails.
        s.last = s.current;
        const std::string text = s.last.toText();
        orv::FileUtils* files = orv::FileUtils::getInstance();
        const std::string last = GameReplay::lastReplayPath();
        // Moved aside before the write, which would otherwise replace the game before this one.
        if (files->isFileExist(last))
            std::rename(last.c_str(), GameReplay::previousReplayPath().c_str());
        if (!files->writeStringToFile(text, last))
            ORV_LOG_WARNING("replay not written to %s", last.c_str());
    }

    int cardsLeft_ = 0;
};

// An autoreleased dictionary, or null for an empty or malformed text.
orv::Dictionary* dictionaryOf(const std::string& json) {
    if (json.empty())
        return nullptr;
    // An output of the parser that is not needed here: the cast already gives null for a text
    // whose outer value is not an object, such as a list.
    JsonObject_Type kind = JsonObject_None;
    return dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(json, kind));
}

// Creates the folder on each call, so a path built from it can be written to at once.
std::string replayFolder() {
    orv::FileUtils* files = orv::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "replays/";
    // This form of create_directories reports through the code instead of throwing. The code is
    // not looked at: if the folder is missing, finish() logs the failed write.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

// Takes hold at the next gameLayerWillBuild; a game already under way goes on as it began. It has
// to be on before the level's reply arrives, because the note hooks drop what comes while it is
// off.
void GameReplay::setRecording(bool on) {
    session().recordingOn = on;
}

bool GameReplay::isRecording() {
    return session().recordingOn;
}

std::string GameReplay::lastReplayPath() {
    return replayFolder() + "last.replay";
}

std::string GameReplay::previousReplayPath() {
    return replayFolder() + "previous.replay";
}

// The reference stays valid for the whole process, but what it refers to changes when the next
// recorded game ends.
const GameReplayFile& GameReplay::lastRecorded() {
    return session().last;
}

// Kept as text, so later changes to the dictionary do not reach the file. A null reply leaves the
// earlier text in place, whereas a null in the two hooks below clears theirs.
void GameReplay::noteLevelReply(orv::Dictionary* reply) {
    Session& s = session();
    if (s.recordingOn && !s.playing && reply)
        s.lastReply = ZJson::dictionaryConvertToJsonStr(reply);
}

void GameReplay::notePlayerRecord(orv::Dictionary* info) {
    Session& s = session();
    if (!s.recordingOn || s.playing)
        return;
    if (!info) {
        s.lastPlayer.clear();
        return;
    }
    // A replay goes with bug reports: the player's sign-in stays out of it
    // (the game plays the same without it).
    orv::Dictionary* shared = orv::Dictionary::createWithDictionary(info);
    for (const char* key : kSignInKeys)
        shared->removeObjectForKey(key);
    s.lastPlayer = ZJson::dictionaryConvertToJsonStr(shared);
}

void GameReplay::noteLevelInfo(orv::Dictionary* level) {
    Session& s = session();
    if (s.recordingOn && !s.playing)
        s.lastLevelInfo = level ? ZJson::dictionaryConvertToJsonStr(level) : std::string();
}

void GameReplay::gameLayerWillBuild() {
    Session& s = session();
    // Both modes count from here, so frame indices in the file and in the playback mean the same
    // frame.
    s.frames = 0;
    if (s.playing) {
        s.active = true;
        // play() has already seeded once, but filling the game record may have drawn numbers
        // since. A recording seeds at this very point, so the playback has to as well.
        seedPlay(s.playing->seed);
        return;
    }
    // With recording off this also closes a session that was still open.
    s.active = s.recordingOn;
    if (!s.active)
        return;
    // Starts from an empty file so that no steps, touches or bundles of the game before remain.
    s.current = GameReplayFile();
    s.current.levelReply = s.lastReply;
    s.current.playerRecord = s.lastPlayer;
    s.current.levelInfo = s.lastLevelInfo;
    // Noted now because play() has to restore it before the layer is built.
    s.current.curtainClosedAtStart =
        UserManager::sharedUserManager()->getSceneExchangeLoadingSpriteIsAppear();
    // Drawn before seedPlay replaces the source it comes from.
    s.current.seed = orv::random::arc4random();
    s.current.wallClockStart = orv::WallClock::nowSeconds();
    seedPlay(s.current.seed);
}

void GameReplay::gameSceneBuilt(orv::Scene* scene) {
    // Added in a playback too, since play() relies on the node's count to know that a frame has
    // run.
    if (session().active && scene)
        scene->addChild(ReplayNode::create());
}

// Has to come after gameLayerWillBuild, which empties the file being filled here. In a playback
// play() opens the curtain itself and nothing is noted.
void GameReplay::curtainOpened() {
    Session& s = session();
    if (!s.active || s.playing)
        return;
    // If 90 frames have run, 90 is noted, and play() opens the curtain just before frame 90.
    s.current.curtainFrame = s.frames;
    noteDeal(s.current);
}

// Stays in place for later games until replaced; an empty function turns it off.
void GameReplay::setFrameObserver(std::function<void(int)> observer) {
    session().observer = std::move(observer);
}

// Parts whose object is missing are left out of the line. A bundle prints its card count and, when
// it has a top card, a colon, the card's kind and its place, as in "@100.00,240.50/0.0" for x, y
// and rotation.
std::string GameReplay::tableState() {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    if (!game)
        return "no game";
    std::ostringstream out;
    char buffer[64];
    auto place = [&](const orv::Node* node) {
        // The fixed number of decimals makes equal tables give equal text; a difference too small
        // for them does not show.
        std::snprintf(
            buffer, sizeof buffer, "@%.2f,%.2f/%.1f", static_cast<double>(node->getPositionX()),
            static_cast<double>(node->getPosition().y), static_cast<double>(node->getRotation()));
        out << buffer;
    };
    if (FlopObject* flop = game->getFlopObject()) {
        out << "slots";
        for (int slot = 0; slot < flop->getCurUnlockSlotCount(); ++slot) {
            // An unlocked slot without a card prints nothing, so the line tells the cards in slot
            // order but not which slot is empty.
            if (SlotCard* card = flop->getSlotCard(slot))
                out << ' ' << card->getCardKind();
        }
        out << " stock " << flop->getCurFlopCardCount();
    }
    if (orv::Array* bundles = game->getBundleObjects()) {
        out << " bundles";
        for (orv::Ref* item : *bundles) {
            auto* bundle = static_cast<BundleObject*>(item);
            out << ' ' << bundle->getCurCardCount();
            if (BundleCard* top = bundle->getTopCard()) {
                out << ':' << top->getCardKind();
                place(top);
            }
        }
    }
    if (ScoreObject* score = game->getScoreObject())
        out << " score " << score->getCurScore() << " combo " << score->getCurCombo();
    if (TimeObject* time = game->getTimeObject())
        out << " time " << time->getCurTime();
    if (AutomatorObject* genie = game->getAutomatorObject())
        out << " genie " << genie->getAutomatorState() << '/' << genie->getRemainAutomatorStep();
    out << " flying " << game->getCollectionCardNum();
    return out.str();
}

// Existence, format and level are tested in that order, and each reason names the path. After a
// false return `file` may hold a partly read game.
bool GameReplay::load(const std::string& path, GameReplayFile& file, std::string& error) {
    orv::FileUtils* files = orv::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        error = "no replay file at " + path;
        return false;
    }
    if (!GameReplayFile::fromText(files->getStringFromFile(path), file, error)) {
        error = path + ": " + error;
        return false;
    }
    if (!check(file, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Changes nothing in the game record, so play() can refuse a file before it disturbs anything.
bool GameReplay::check(const GameReplayFile& file, std::string& error) {
    bool known = file.levelTag == kFirstTutorialLevel || file.levelTag == kSecondTutorialLevel;
    if (!known && file.levelTag >= 1) {
        GameCardsFactory* factory = GameCardsFactory::getInstance();
        orv::Array* levels = factory ? factory->getKeyTable() : nullptr;
        // Level tags start at 1 and the last one equals the size of the table: with 50 entries 1
        // to 50 are known, while 0 and 51 are not.
        known = levels && static_cast<std::size_t>(file.levelTag) <= levels->count();
        // Comes after the count was read, because the table was obtained from this factory.
        GameCardsFactory::destoryInstance();
    }
    if (!known) {
        error = "level " + std::to_string(file.levelTag) + " is not a level of this game";
        return false;
    }
    orv::Dictionary* reply = dictionaryOf(file.levelReply);
    if (!reply || !reply->dictionaryForKey("playerTasks")) {
        error = "the level's card data does not read";
        return false;
    }
    return true;
}

GameReplay::Outcome GameReplay::play(const GameReplayFile& file, const FrameRunner& runFrame) {
    Outcome outcome;
    if (!check(file, outcome.error))
        return outcome;
    orv::Director* director = orv::Director::getInstance();
    UserManager* user = UserManager::sharedUserManager();
    // A controller left by an earlier game would carry its state over.
    if (GameManager::sharedGameManagerIfAny())
        GameManager::cleanGameManager();
    // The game record as the recorded game had it when its curtain opened.
    seedPlay(file.seed);
    // From here the clock moves only by the steps added in the loop below, not with real time.
    orv::WallClock::setFixed(file.wallClockStart);
    if (orv::Dictionary* player = dictionaryOf(file.playerRecord))
        user->userManagerSetUserInfoData(player);
    // Comes before the setters below, which fill in the game it starts.
    user->gameSceneNewGame(file.mapTag, file.levelTag, file.taskTreasureTag);
    user->gameModelSetLevelDict(dictionaryOf(file.levelInfo));
    orv::Dictionary* reply = dictionaryOf(file.levelReply);
    // Fills the record from the reply first; the stock and the bundles are then replaced by the
    // ones noted at the deal.
    if (!applyCardDataReplyToGameRecord(reply)) {
        outcome.error = "the level's card data lacks a part the game needs";
        return outcome;
    }
    GameModel* model = record();
    FlopModel* flop = model->getFlopModel();
    flop->setFlopInitCardsArray(arrayOf(file.stock));
    flop->setAdditionCardsArray(arrayOf(file.extraStock));
    flop->setFlopUseAdditionalCardsProps(file.extraStockUsed);
    orv::Array* bundles = orv::Array::createWithCapacity(file.bundles.size());
    for (std::size_t i = 0; i < file.bundles.size(); ++i)
        bundles->addObject(ReplayBundleModel::create(static_cast<int>(i), file.bundles[i]));
    model->setBundleModelArray(bundles);
    user->setUserChooseProps(file.propsInfo);
    user->setSceneExchangeLoadingSpriteIsAppear(file.curtainClosedAtStart);

    Session& s = session();
    // Has to be set before the scene is built, since gameLayerWillBuild looks at it to choose
    // playback over recording.
    s.playing = &file;
    orv::Scene* scene = GameLayer::scene();
    // The game layer is looked for as the first child; an empty scene or another type there counts
    // as a failed build.
    auto* layer = scene && !scene->getChildren().empty()
                      ? dynamic_cast<GameLayer*>(scene->getChildren().front())
                      : nullptr;
    if (!layer) {
        s.playing = nullptr;
        s.active = false;
        outcome.error = "the game scene did not build";
        return outcome;
    }
    // Keeps the scene alive through the loop, even if the game switches to another scene
    // meanwhile.
    orv::RefPtr<orv::Scene> held(scene);
    // noteDeal read this flag when the curtain opened, after the recorded layer had been built, so
    // it is put back after the build here.
    record()->setGameUseAdditionalProps(file.extraPropsOfferMade);
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // The frame that enters the scene steps nothing of it.
    director->mainLoop(0);
    const int total = static_cast<int>(file.frameSteps.size());
    std::size_t nextTouch = 0;
    orv::TouchDispatcher* touches = director->getTouchDispatcher();
    while (s.active && s.frames < total) {
        // Remembered because the node raises s.frames while the frame runs; comparing the two
        // afterwards shows whether it ran.
        const int frame = s.frames;
        if (frame == file.curtainFrame)
            layer->loadingSpriteDisappearAnimationEnd();
        // Delivers what was noted before this frame, in file order. With touches at frames 5, 5
        // and 8, the first two go out before frame 5 and the third waits for frame 8. This needs
        // the ascending order that fromText checks.
        for (; nextTouch < file.touches.size() && file.touches[nextTouch].frame <= frame;
             ++nextTouch) {
            const GameReplayFile::Touch& touch = file.touches[nextTouch];
            const orv::Point at(touch.x, touch.y);
            switch (touch.phase) {
                case Phase::Began:
                    touches->touchBegan(touch.id, at);
                    break;
                case Phase::Moved:
                    touches->touchMoved(touch.id, at);
                    break;
                case Phase::Ended:
                    touches->touchEnded(touch.id, at);
                    break;
                case Phase::Cancelled:
                    touches->touchCancelled(touch.id, at);
                    break;
                case Phase::Background:
                    // As the app does it: the notice, then the game's pause.
                    orv::NotificationCenter::getInstance()->postNotification(
                        AppDelegate::kEnterBackgroundNotification);
                    user->applicationDidEnterBackground();
                    break;
                case Phase::Foreground:
                    orv::NotificationCenter::getInstance()->postNotification(
                        AppDelegate::kEnterForegroundNotification);
                    break;
            }
        }
        const float step = file.frameSteps[static_cast<std::size_t>(frame)];
        // A runner of the caller's has to run the director's loop itself: if the node's update
        // does not happen, the count stands still and the loop ends below.
        if (runFrame) {
            if (!runFrame(step))
                break;
        } else {
            director->mainLoop(step);
        }
        // Moved on after the frame, so a frame sees the sum of the steps before it: with steps 0.5
        // and 0.25, frame 1 runs at the start time plus 0.5.
        orv::WallClock::advance(step);
        if (s.frames == frame) {
            // The scene left before its frame ran (the game went to the map).
            break;
        }
    }
    outcome.frames = s.frames;
    GameManager* game = GameManager::sharedGameManagerIfAny();
    // Without a game manager there is nothing to count, so the file's number is used and the other
    // values decide whether the end is the same.
    outcome.result = resultNow(game ? game->bundleObjectCurAllCardCount() : file.result.cardsLeft);
    // Set even if the runner stopped early; the frame count then falls short of the total and
    // sameEnd stays false.
    outcome.played = true;
    outcome.sameEnd = outcome.frames == total && outcome.result.endType == file.result.endType &&
                      outcome.result.score == file.result.score &&
                      outcome.result.levelCleared == file.result.levelCleared &&
                      outcome.result.cardsLeft == file.result.cardsLeft;
    // The file belongs to the caller, so the pointer must not outlast the call. The scene may
    // still be running, and its node does nothing more once `active` is clear.
    s.playing = nullptr;
    s.active = false;
    return outcome;
}

std::string GameReplay::describe(const GameReplayFile& file, const Outcome& outcome) {
    if (!outcome.played)
        return "replay refused: " + outcome.error + "\n";
    std::ostringstream out;
    // One shape for both results, so the recorded and the replayed line can be compared word by
    // word.
    auto line = [&out](const char* what, const GameReplayFile::Result& result, int frames) {
        out << what << ": " << frames << " frames, end type " << result.endType << ", score "
            << result.score << ", " << result.cardsLeft << " cards left, level "
            << (result.levelCleared ? "cleared" : "not cleared") << '\n';
    };
    out << "replay of level " << file.levelTag << " (map " << file.mapTag << ", treasure "
        << file.taskTreasureTag << ")\n";
    line("recorded", file.result, static_cast<int>(file.frameSteps.size()));
    line("replayed", outcome.result, outcome.frames);
    out << (outcome.sameEnd ? "the replay ended as recorded\n"
                            : "the replay did not end as recorded\n");
    return out.str();
}
