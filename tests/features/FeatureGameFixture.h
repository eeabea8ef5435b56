#pragma once

// The table's game fixture with the feature objects at hand: the score
// panel, the timer, the genie and its skills, auto-play and the end panel,
// what the audio engine was asked to play, a player record with genie
// skills, and map data with a level's mission treasure and star conditions.

#include <algorithm>
#include <string>
#include <vector>

#include "GameScene/GameObject/AutomatorObject.h"
#include "GameScene/GameObject/ClockFireNode.h"
#include "GameScene/GameObject/ImmortalObject.h"
#include "GameScene/GameObject/ImmortalSkillObject.h"
#include "GameScene/GameObject/LineObject.h"
#include "GameScene/GameObject/ScoreObject.h"
#include "GameScene/GameObject/TimeObject.h"
#include "GameScene/GameObject/TreasureObject.h"
#include "GameScene/HudObject/EndObject.h"
#include "UserManager/UserModel/LevelModel.h"
#include "UserManager/UserModel/TreasureModel.h"
#include "engine/PlayedSounds.h"
#include "orv/services/RecordingAudioBackend.h"
#include "orv/widgets/MenuItemSprite.h"
#include "table/GameTableFixture.h"

class FeatureGameFixture : public GameTableFixture {
protected:
    // Each null once the game has returned.
    ScoreObject* score() const { return game() ? game()->getScoreObject() : nullptr; }
    TimeObject* timer() const { return game() ? game()->getTimeObject() : nullptr; }
    ImmortalObject* genie() const { return game() ? game()->getImmortalObject() : nullptr; }
    ImmortalSkillObject* skills() const {
        return game() ? game()->getImmortalSkillObject() : nullptr;
    }
    AutomatorObject* automator() const { return game() ? game()->getAutomatorObject() : nullptr; }
    LineObject* line() const { return game() ? game()->getLineObject() : nullptr; }
    EndObject* endPanel() const { return game() ? game()->getEndObject() : nullptr; }
    TreasureObject* treasure(int index) const {
        return bundle(index) ? bundle(index)->getTreasureObject() : nullptr;
    }

    orv::RecordingAudioBackend* audio() const {
        return orv::AudioEngine::getInstance()->getRecordingBackend();
    }

    // The player record from a "userBaseInfo" with the given genie skills
    // (tag, level, first parameter) and win streak.
    struct SkillRecord {
        int tag;
        int level;
        int param1;
    };
    void givePlayer(const std::vector<SkillRecord>& skillRecords, int winStreak = 0,
                    int curTaskLevel = 5) {
        orv::Dictionary* info = orv::Dictionary::create();
        info->setObject(orv::String::createWithFormat("%d", winStreak), "WinStreak");
        info->setObject(orv::String::createWithFormat("%d", curTaskLevel), "CurTaskLevel");
        orv::Array* skillList = orv::Array::create();
        for (const SkillRecord& s : skillRecords) {
            orv::Dictionary* skill = orv::Dictionary::create();
            skill->setObject(orv::String::createWithFormat("%d", s.tag), "SkillTag");
            skill->setObject(orv::String::createWithFormat("%d", s.level), "SkillLevel");
            skill->setObject(orv::String::createWithFormat("%d", s.param1), "SkillParam1");
            skill->setObject(orv::String::create("灯神技能"), "SkillName");
            skillList->addObject(skill);
        }
        info->setObject(skillList, "userSkillsItem");
        UserManager::sharedUserManager()->userManagerSetUserInfoData(info);
    }

    // Chapter 1 with level `level`, whose mission treasure `tag` is named
    // `name`, with the star conditions (score, seconds left, longest combo)
    // and the stars already won ("0-0-0").
    void loadMap(int level, int tag, const std::string& name, const std::string& conditions,
                 const std::string& stars = "0-0-0") {
        orv::Dictionary* treasureInfo = orv::Dictionary::create();
        treasureInfo->setObject(orv::String::createWithFormat("%d", tag), "TreasureTag");
        treasureInfo->setObject(orv::String::create(name), "TreasureName");
        treasureInfo->setObject(orv::String::create(conditions), "TreasureCondition");
        treasureInfo->setObject(orv::String::create(stars), "TreasureStars");
        treasureInfo->setObject(orv::String::create("0"), "HaveCollect");
        orv::Array* treasures = orv::Array::create();
        treasures->addObject(treasureInfo);
        orv::Dictionary* levelInfo = orv::Dictionary::create();
        levelInfo->setObject(orv::String::createWithFormat("%d", level), "LevelSortID");
        levelInfo->setObject(treasures, "LevelTreasureArray");
        orv::Array* levels = orv::Array::create();
        levels->addObject(levelInfo);
        orv::Dictionary* chapter = orv::Dictionary::create();
        chapter->setObject(levels, "LevelArray");
        chapter->setObject(orv::String::create("1"), "LevelCount");
        chapter->setObject(orv::String::create("1"), "IsUnlock");
        orv::Array* chapters = orv::Array::create();
        chapters->addObject(chapter);
        GameWorldMapManager::getInstance()->loadMapData(chapters);
        GameWorldMapManager::getInstance()->setChapterNum(1);
    }

    // The game record plays `level` of the loaded map for mission treasure
    // `tag` (after dealLayout or dealLevel, before the table is built).
    void playMapLevel(int level, int tag) {
        record()->setGameLevelTag(level);
        record()->setTaskTreasureTag(tag);
        UserManager::sharedUserManager()->gameModelSetLevelDict(
            GameWorldMapManager::getInstance()->getLevelInfo(level));
        ASSERT_NE(record()->getLevelModel(), nullptr);
    }

    // Plays the given bundles' top cards in order, waiting for each to be
    // collectable.
    void collectInOrder(const std::vector<int>& bundles) {
        for (int index : bundles) {
            ASSERT_TRUE(runUntil(
                [this, index] { return inputEnabled() && bundle(index)->canCollectTopCard(); },
                5.0f))
                << "bundle " << index << " cannot be collected";
            tapBundle(index);
            stepFrames(1);
        }
    }

    // Steps until the game has ended and the end panel is waiting with its
    // collect-all button, or the result panel is open.
    bool runToEndPanel(float seconds = 60.0f) {
        return runUntil(
            [this] {
                EndObject* panel = endPanel();
                return panel &&
                       (panel->getCollectItem()->isVisible() || panel->isGameFinishViewOpened());
            },
            seconds);
    }

    // The point of a treasure's button on the screen.
    orv::Point treasurePoint(int index) const {
        orv::MenuItemSprite* item = treasure(index)->getTreasureItem();
        return item->convertToWorldSpace(
            orv::Point(item->getContentSize().width / 2, item->getContentSize().height / 2));
    }
};
