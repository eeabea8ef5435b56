#pragma once

// The map's chapters and their stories as a test sets them up: map data with
// open and closed chapters and the stars of their treasures, a story file of
// the test's own in front of the shipped one, and a stand-in for the map
// scene that hears the story layer and counts what it hears.

#include <string>
#include <vector>

#include "UserManager/UserManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapIllustrationLayer.h"
#include "WorldMap/MapIllustrationLayerDelegate.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/scene/Scene.h"
#include "shell/ShellTestSupport.h"

// What the map scene hears from a story layer.
class StoryListener : public MapIllustrationLayerDelegate {
public:
    void mapIllustrationLayerBeginShow(MapIllustrationLayer*) override { ++began; }
    void mapIllustrationLayerShowFinish(MapIllustrationLayer* layer) override {
        ++finished;
        lastKindAtFinish = layer->getLastDescripType();
        if (removeOnFinish)
            layer->removeFromParent();
    }
    int began = 0;
    int finished = 0;
    int lastKindAtFinish = 0;
    // As the map scene does: the layer goes when its story is over.
    bool removeOnFinish = true;
};

class MapStoryTest : public ShellTest {
protected:
    struct LevelStory {
        std::vector<std::string> start;
        std::vector<std::string> finish;
        std::vector<std::string> walk;
    };
    struct ChapterStory {
        std::vector<std::string> opening;
        std::vector<LevelStory> levels;
    };
    // A treasure of a chapter's level, with its stars ("1-0-1").
    struct Treasure {
        std::string stars;
        bool collected;
    };
    struct Chapter {
        bool open;
        int totalStars;
        // One level per entry, each with its treasures.
        std::vector<std::vector<Treasure>> levels;
    };

    static constexpr int kLevelsPerChapter = 14;

    // Writes the stories as the story file, found before the shipped one.
    void writeStories(const std::vector<ChapterStory>& chapters) {
        std::string body;
        for (const ChapterStory& chapter : chapters) {
            body += "<dict><key>MapDescription</key>" + stringArray(chapter.opening) +
                    "<key>LevelDescription</key><array>";
            for (const LevelStory& level : chapter.levels) {
                body += "<dict>";
                body += optionalKey("GameStart", level.start);
                body += optionalKey("GameFinish", level.finish);
                body += optionalKey("WalkEvent", level.walk);
                body += "</dict>";
            }
            body += "</array></dict>";
        }
        folder.write("GameData/illustrationConfig.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>" +
                         body + "</array></plist>");
        orv::FileUtils::getInstance()->addSearchPath(folder.path(), true);
    }

    // The login's "MapArray" with these chapters; chapter n's levels are
    // numbered from 14(n-1)+1. Chapter `current` becomes the map's chapter.
    static void loadChapters(const std::vector<Chapter>& chapters, int current) {
        orv::Array* list = orv::Array::create();
        int levelNumber = 1;
        for (std::size_t n = 0; n < chapters.size(); ++n) {
            const Chapter& chapter = chapters[n];
            orv::Array* levels = orv::Array::create();
            for (const std::vector<Treasure>& treasures : chapter.levels)
                levels->addObject(levelInfo(levelNumber++, treasures));
            levelNumber = static_cast<int>(n + 1) * kLevelsPerChapter + 1;
            orv::Dictionary* info = orv::Dictionary::create();
            info->setObject(text(chapter.open ? "1" : "0"), "IsUnlock");
            info->setObject(levels, "LevelArray");
            info->setObject(orv::String::createWithFormat("%zu", levels->count()), "LevelCount");
            info->setObject(orv::String::createWithFormat("%d", chapter.totalStars), "TotalStars");
            list->addObject(info);
        }
        GameWorldMapManager::getInstance()->loadMapData(list);
        GameWorldMapManager::getInstance()->setChapterNum(current);
    }

    // The map scene's first steps for a story: its chapter's story data,
    // and the level numbers of the chapter placed.
    static void enterMap(int chapter) {
        GameWorldMapManager* map = GameWorldMapManager::getInstance();
        map->setChapterNum(chapter);
        map->planMapLayout(-1, 1);
        map->loadRPGDialogData();
    }

    static void setNewUnlockChapter(int chapter) {
        UserManager::sharedUserManager()->userModelSetUserNewUnLockChapterTag(chapter);
    }

    // Opens a story as the map scene does, over a layer that counts the
    // touches that get through, and starts it.
    MapIllustrationLayer* openStory(int chapter, int level, int type) {
        orv::Scene* scene = orv::Scene::create();
        below = CountingLayer::create();
        scene->addChild(below, 0);
        MapIllustrationLayer* layer = MapIllustrationLayer::create(chapter, level, type);
        layer->setDelegate(&listener);
        scene->addChild(layer, 1000);
        showScene(scene);
        // Held here so that a test may still ask a layer that finished and
        // left the scene what it showed.
        opened = layer;
        layer->showIllustrationImage();
        return layer;
    }

    // Puts `scene` on the stage, in place of the one there.
    static void showScene(orv::Scene* scene) {
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        director()->mainLoop(0);
    }

    static void tap() {
        touches()->injectTap(orv::Point(240, 160));
        director()->mainLoop(1.0f / 60);
    }

    DesktopPlatformSide* platform() const { return desktop(); }

    void TearDown() override {
        opened.reset();
        ShellTest::TearDown();
    }

    StoryListener listener;
    orv::RefPtr<MapIllustrationLayer> opened;
    // Borrowed: under the story in the scene openStory() made.
    CountingLayer* below = nullptr;

private:
    static orv::String* text(const std::string& value) { return orv::String::create(value); }

    static std::string stringArray(const std::vector<std::string>& entries) {
        std::string xml = "<array>";
        for (const std::string& entry : entries)
            xml += "<string>" + entry + "</string>";
        return xml + "</array>";
    }

    static std::string optionalKey(const char* key, const std::vector<std::string>& entries) {
        return entries.empty() ? "" : std::string("<key>") + key + "</key>" + stringArray(entries);
    }

    static orv::Dictionary* levelInfo(int number, const std::vector<Treasure>& treasures) {
        orv::Array* list = orv::Array::create();
        int tag = 1;
        for (const Treasure& treasure : treasures) {
            orv::Dictionary* info = orv::Dictionary::create();
            info->setObject(orv::String::createWithFormat("%d", tag++), "TreasureTag");
            info->setObject(text(treasure.collected ? "1" : "0"), "HaveCollect");
            info->setObject(text(treasure.stars), "TreasureStars");
            info->setObject(text("1000-10-5"), "TreasureCondition");
            list->addObject(info);
        }
        orv::Dictionary* level = orv::Dictionary::create();
        level->setObject(orv::String::createWithFormat("%d", number), "LevelSortID");
        level->setObject(text("1"), "LevelUnLock");
        level->setObject(text("{100,100}"), "LevelPosition");
        level->setObject(list, "LevelTreasureArray");
        return level;
    }
};
