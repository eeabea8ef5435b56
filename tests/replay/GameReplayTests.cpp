// A game recorded as it is played (touches, frame steps, the seed and what
// was dealt) and played back from its file: every frame's table must be the
// recorded one, and a file the game cannot play is refused with a reason.

#include <algorithm>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GameScene/GameObject/GamePropsItem.h"
#include "GameScene/GameObject/PropsGameObject.h"
#include "GameScene/GameReplay.h"
#include "GameScene/HudObject/PauseObject.h"
#include "features/FeatureGameFixture.h"
#include "orv/services/FileUtils.h"

namespace {

// Plays a real game by touches while recording is on, keeps the table text the frame observer
// yields, then loads the written file, plays it back and compares the two runs frame by frame. The
// recording helper also fires the grenade, calls the genie and pauses once, and leaves flags that
// the first test checks before it relies on the replay. The second test needs no game: it builds a
// small replay in memory, shows that it is accepted, then spoils it one way at a time and looks
// for the matching reason. Recording and observer are static settings of GameReplay, so they
// outlive a test unless cleared.
constexpr int kGrenadeInfo = 2;
constexpr int kAutoPlaySkill = 2;
constexpr int kAutoPlayMoves = 5;

class GameReplayTest : public FeatureGameFixture {
protected:
    // Runs after a failed assertion too, when recordGame may have stopped halfway. The observers
    // refer to vectors local to the test body, which are gone by now, so the observer is cleared
    // before the base class takes anything down.
    void TearDown() override {
        GameReplay::setFrameObserver(nullptr);
        GameReplay::setRecording(false);
        FeatureGameFixture::TearDown();
    }

    // A player with the genie's auto-play and a grenade to take.
    void givePlayerGenieAndGrenade() {
        orv::Dictionary* info = orv::Dictionary::create();
        info->setObject(orv::String::create("5"), "CurTaskLevel");
        // The token and the account are texts found nowhere else, so the test can search the
        // written file for them and show that neither went into it.
        info->setObject(orv::String::create("token-7f3a"), "UserToken");
        info->setObject(orv::String::create("player-account"), "UserAccount");
        orv::Array* skills = orv::Array::create();
        orv::Dictionary* skill = orv::Dictionary::create();
        skill->setObject(orv::String::createWithFormat("%d", kAutoPlaySkill), "SkillTag");
        skill->setObject(orv::String::create("1"), "SkillLevel");
        skill->setObject(orv::String::createWithFormat("%d", kAutoPlayMoves), "SkillParam1");
        skill->setObject(orv::String::create("灯神技能"), "SkillName");
        skills->addObject(skill);
        info->setObject(skills, "userSkillsItem");
        orv::Array* props = orv::Array::create();
        orv::Dictionary* grenade = orv::Dictionary::create();
        grenade->setObject(orv::String::createWithFormat("%d", kGrenadeInfo), "PropsTag");
        grenade->setObject(orv::String::create("1"), "PropsLevel");
        grenade->setObject(orv::String::create("3"), "PropsParam1");
        grenade->setObject(orv::String::create("0"), "PropsParam2");
        props->addObject(grenade);
        info->setObject(props, "userPropsItem");
        UserManager::sharedUserManager()->userManagerSetUserInfoData(info);
        UserManager::sharedUserManager()->setUserChooseProps(kGrenadeInfo);
    }

    // Touches the middle of the node: half its content size in its own space, turned into world
    // coordinates. A node of 80 by 40 is touched at its own (40, 20).
    void tapNode(orv::Node* node) {
        tapAt(node->convertToWorldSpace(
            orv::Point(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }

    // Looks among the direct children of the layer only. Null means that no panel is up, which the
    // pause helper takes as a failure at first and as success after the continue button.
    PauseObject* pausePanel() const {
        for (orv::Node* child : layer()->getChildren()) {
            if (auto* found = dynamic_cast<PauseObject*>(child))
                return found;
        }
        return nullptr;
    }

    // The app goes to the background (the game pauses behind its panel)
    // and comes back; the player continues.
    void pauseThroughTheBackground() {
        AppDelegate app;
        app.applicationDidEnterBackground();
        stepFrames(5);  // nothing runs in the background
        app.applicationWillEnterForeground();
        PauseObject* panel = pausePanel();
        ASSERT_NE(panel, nullptr);
        // The panel has to finish appearing before its button is tapped. An assertion here ends
        // only this helper, so the caller wraps the call to stop as well.
        ASSERT_TRUE(runUntil([panel] { return !panel->getAppearAnimation(); }, 2.0f));
        step(1.0f);
        tapNode(panel->getContinueItem());
        // The panel is looked up afresh on each check; the old pointer is not used once the tap
        // may have removed it.
        ASSERT_TRUE(runUntil([this] { return pausePanel() == nullptr; }, 1.5f));
        // Set last, so that only a pause that was also continued counts. It keeps recordGame from
        // pausing a second time.
        paused_ = true;
    }

    // Plays a real deal to its stored result through touches: the bot's
    // moves, the grenade as soon as its button shows, the genie once the
    // skill bar is in, a trip of the app to the background. Then the game
    // scene goes, which writes the file.
    void recordGame(std::vector<std::string>& tables) {
        GameReplay::setRecording(true);
        // Frames must arrive numbered from 0 without a gap, which makes the index in `tables` the
        // frame number that the comparison relies on later.
        GameReplay::setFrameObserver([&tables](int frame) {
            EXPECT_EQ(frame, static_cast<int>(tables.size()));
            tables.push_back(GameReplay::tableState());
        });
        givePlayerGenieAndGrenade();
        dealLevel(20, 6);
        startGame();
        TableBot::Outcome outcome;
        int moves = 0;
        // The limit turns a game that never ends into a failed assertion below instead of a hang.
        for (bool over = false; !over && moves < 20000; ++moves) {
            const bool ready = inputEnabled() && tableIdle();
            PropsGameObject* bar = game()->getPropsGameObject();
            GamePropsItem* grenade = bar ? bar->getPropsItem(kCardFunctionGrenade, 0) : nullptr;
            orv::MenuItem* genieButton =
                skills() ? skills()->getSkillItem(kAutoPlaySkill) : nullptr;
            // One action per pass, in this order: the grenade whenever its button shows, the genie
            // once after pass 40, the pause once after pass 150. All other passes go to the bot,
            // and only its move can set `over`, so a pass spent on a tap never ends the loop.
            if (ready && grenade && grenade->isVisible()) {
                tapNode(grenade);
                grenadeFired_ = true;
            } else if (ready && !genieCalled_ && moves > 40 && genieButton &&
                       genieButton->isVisible()) {
                tapNode(genieButton);
                genieCalled_ = true;
            } else if (ready && !paused_ && moves > 150) {
                ASSERT_NO_FATAL_FAILURE(pauseThroughTheBackground());
            } else {
                over = TableBot::playOneMove(outcome);
            }
            // Asked on each pass and kept once true, because the automator need not be active any
            // more when the game ends.
            genieSeen_ = genieSeen_ || game()->automatorObjectIsActive();
            stepFrames(TableBot::kFramesPerMove);
        }
        ASSERT_TRUE(game() && game()->getGameEndResultStored()) << "the game did not end";
        // Read while the game scene still stands; the next line replaces it.
        recordedScore_ = record()->getGameGetScore();
        orv::Director::getInstance()->replaceScene(orv::Scene::create());
        // The scene change gets two frames to take effect with recording still on, since leaving
        // the scene is what writes the file.
        stepFrames(2);
        GameReplay::setRecording(false);
        GameReplay::setFrameObserver(nullptr);
    }

    // These flags limit the genie and the pause to one use each and tell the test afterwards what
    // the game really went through.
    bool paused_ = false;
    bool grenadeFired_ = false;
    bool genieCalled_ = false;
    bool genieSeen_ = false;
    int recordedScore_ = 0;
};

// Changes the first match only. Without a match the text comes back as it was, so a spoiled case
// that spoiled nothing would be accepted and fail its test.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Searches the bundles first and then the stock; a card in either counts as dealt.
bool dealtKind(const GameReplayFile& file, const std::string& kind) {
    for (const GameReplayFile::Bundle& bundle : file.bundles) {
        if (std::find(bundle.cards.begin(), bundle.cards.end(), kind) != bundle.cards.end())
            return true;
    }
    return std::find(file.stock.begin(), file.stock.end(), kind) != file.stock.end();
}

// Both "-1" and "-" stand for a card without a key, so one other value in a bundle is enough.
bool dealtKey(const GameReplayFile& file) {
    for (const GameReplayFile::Bundle& bundle : file.bundles) {
        for (const std::string& key : bundle.keys) {
            if (key != "-1" && key != "-")
                return true;
        }
    }
    return false;
}

TEST_F(GameReplayTest, AReplayedGameShowsTheRecordedTableEveryFrameAndEndsTheSame) {
    std::vector<std::string> recorded;
    ASSERT_NO_FATAL_FAILURE(recordGame(recorded));
    // What the game went through, so that the replay has something to prove.
    EXPECT_TRUE(grenadeFired_) << "the grenade was not fired";
    // Checks that the automator was active, not merely that its button was tapped.
    EXPECT_TRUE(genieSeen_) << "the genie did not play";
    EXPECT_TRUE(paused_) << "the game was not paused";

    // The file on disk, read back, is the game recorded.
    GameReplayFile file;
    std::string error;
    ASSERT_TRUE(GameReplay::load(GameReplay::lastReplayPath(), file, error)) << error;
    EXPECT_EQ(file.toText(), GameReplay::lastRecorded().toText());
    // It goes with bug reports: the player's sign-in is not in it.
    EXPECT_NE(file.playerRecord.find("userSkillsItem"), std::string::npos);
    EXPECT_EQ(file.toText().find("token-7f3a"), std::string::npos);
    EXPECT_EQ(file.toText().find("player-account"), std::string::npos);
    EXPECT_TRUE(dealtKind(file, "14")) << "no joker dealt";
    EXPECT_TRUE(dealtKey(file)) << "no key dealt";
    // One frame step in the file for each table observed, so the replay has as many frames to show
    // as were recorded.
    EXPECT_EQ(file.frameSteps.size(), recorded.size());
    EXPECT_EQ(file.result.score, recordedScore_);
    // Keeps the score comparisons from passing on two zeros.
    EXPECT_GT(file.result.score, 0);

    std::vector<std::string> replayed;
    GameReplay::setFrameObserver(
        [&replayed](int) { replayed.push_back(GameReplay::tableState()); });
    const GameReplay::Outcome outcome = GameReplay::play(file);
    GameReplay::setFrameObserver(nullptr);
    ASSERT_TRUE(outcome.played) << outcome.error;
    EXPECT_TRUE(outcome.sameEnd);
    EXPECT_EQ(outcome.result.score, file.result.score);
    EXPECT_EQ(outcome.result.endType, file.result.endType);
    // Sizes come first, because the loop indexes both lists by the recorded length.
    ASSERT_EQ(replayed.size(), recorded.size());
    // Stops at the first frame that differs; the later ones would mostly repeat the same
    // departure.
    for (std::size_t frame = 0; frame < recorded.size(); ++frame)
        ASSERT_EQ(replayed[frame], recorded[frame]) << "frame " << frame;
    // Leaving the scene is the moment a recorded game is written, so the check for a second file
    // comes after it.
    orv::Director::getInstance()->replaceScene(orv::Scene::create());
    stepFrames(2);

    EXPECT_FALSE(orv::FileUtils::getInstance()->isFileExist(GameReplay::previousReplayPath()))
        << "a replay played back is not recorded over";
}

TEST_F(GameReplayTest, AFileThatCannotBePlayedIsRefusedWithItsReason) {
    GameReplayFile good;
    good.levelTag = 3;
    good.levelReply = cardDataReplyText();
    // The bundles may be empty, but the check below accepts this replay with seven of them.
    good.bundles.resize(7);
    good.frameSteps = {0.0f, kFrame, kFrame};
    good.touches = {{1, GameReplayFile::Touch::Phase::Began, 0, 10, 20},
                    {2, GameReplayFile::Touch::Phase::Ended, 0, 10, 20}};
    const std::string text = good.toText();
    GameReplayFile read;
    std::string error;
    // The unspoiled replay must pass both reading and checking, otherwise the refusals below would
    // prove nothing.
    ASSERT_TRUE(GameReplayFile::fromText(text, read, error)) << error;
    ASSERT_TRUE(GameReplay::check(read, error)) << error;
    EXPECT_EQ(read.toText(), text);

    // Cut anywhere before the closing line, it is not whole.
    for (std::size_t cut = 0; cut + 4 < text.size(); ++cut) {
        // The closing line "end\n" has four characters, so the longest piece tried, five short of
        // the whole, has lost that line and the character before it.
        EXPECT_FALSE(GameReplayFile::fromText(text.substr(0, cut), read, error))
            << "cut at " << cut;
    }

    GameReplayFile unknown = good;
    unknown.levelTag = 999;
    GameReplayFile noLevelData = good;
    noLevelData.levelReply = "{}";
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // Each text is spoiled in one respect. Turning "touch 2" into "touch 0" gives the order 1, 0;
    // the "wobble" line goes in before a fresh closing line, so the file is whole and the line
    // itself is at fault.
    const Case cases[] = {
        {"truncated", text.substr(0, text.size() / 2), "cut short"},
        {"another version", "orvane-replay 2" + text.substr(text.find('\n')), "version 2"},
        {"not a replay", "hello\n", "not a replay"},
        {"unknown line", text.substr(0, text.find("end\n")) + "wobble 3\nend\n", "does not read"},
        {"touches out of order", replaced(text, "touch 2", "touch 0"), "out of order"},
        {"unknown level", unknown.toText(), "level 999 is not a level"},
        {"no level data", noLevelData.toText(), "card data"},
    };
    for (const Case& c : cases) {
        GameReplayFile file;
        std::string reason;
        // The check runs only on a text that could be read, so `reason` comes from whichever step
        // refused first.
        const bool ok =
            GameReplayFile::fromText(c.text, file, reason) && GameReplay::check(file, reason);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }

    // Played anyway, the unknown level is refused before anything is built.
    const GameReplay::Outcome outcome = GameReplay::play(unknown);
    EXPECT_FALSE(outcome.played);
    EXPECT_NE(outcome.error.find("level 999"), std::string::npos) << outcome.error;
    // This test never starts a game, so a null game shows that the refused replay built none.
    EXPECT_EQ(game(), nullptr);
    EXPECT_FALSE(GameReplay::load(folder.path() + "/missing.replay", read, error));
    EXPECT_NE(error.find("no replay file"), std::string::npos) << error;
}

}  // namespace
