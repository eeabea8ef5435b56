// Resource downloads against the real game server on loopback: a returning
// player whose level asks for new resources downloads the server's archives,
// they unpack into the writable folder, the installed version is recorded and
// the launch goes on to the map.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HelperClass/AppLoadingLayer.h"
#include "HelperClass/LoadingSprite.h"
#include "NetworkManager/ZKAssetsManager.h"
#include "UserManager/SettingsKeys.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapScene.h"
#include "content/Content.h"
#include "game/PlayerFactory.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/Scene.h"
#include "orv/services/FileUtils.h"
#include "orv/services/UserDefault.h"
#include "shell/GameServerTestSupport.h"
#include "shell/ShellTestSupport.h"
#include "storage/SqliteStorage.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool shown(const orv::Node* node) {
    return node && node->isVisible();
}

class ResourceDownloadTest : public WithGameServer<ShellTest> {
protected:
    // This device's player on the server, standing on `level` (past the
    // tutorial), before the server starts.
    void seedPlayer(int level) {
        auto content = gameserver::Content::load(ORVANE_SERVER_CONTENT_DIR);
        std::filesystem::create_directories(folder.path() + "server");
        gameserver::SqliteStorage storage(folder.path() + "server/orvane.db");
        storage.transact([&](gameserver::StorageSession& store) {
            gameserver::PlayerRecord player = gameserver::PlayerFactory::create(
                store, *content, getDeviceMacAddress(), "Orva", 0);
            player.currentLevel = player.maxLevel = level;
            player.currentChapter = player.maxChapter = content->chapterOfLevel(level)->number;
            store.savePlayer(player);
            return true;
        });
    }
    // A later launch of the app, logged in.
    LoadingSprite* launch() {
        orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kAppFirstLaunch, true);
        orv::Scene* scene = AppLoadingLayer::scene();
        auto* layer = static_cast<AppLoadingLayer*>(scene->getChildren().front());
        runScene(scene);
        play(0.05f);
        return layer->getLoadingSprite();
    }
    static int installedVersion() {
        return orv::UserDefault::getInstance()->getIntegerForKey(settings_keys::kCurrentVersion, 0);
    }
    static std::string writable() { return orv::FileUtils::getInstance()->getWritablePath(); }
    static bool onMap() {
        orv::Scene* scene = director()->getRunningScene();
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<GameWorldMapScene*>(scene->getChildren().front()) != nullptr;
    }

    // A player on `level` launches the app, says yes to the download, and
    // versions 1 to `versions` are fetched one after the other.
    void downloadsThenOpensTheMap(int level, int versions) {
        seedPlayer(level);
        ASSERT_TRUE(startServer());
        // Held: the curtain goes with its scene once the map opens.
        orv::RefPtr<LoadingSprite> curtain(launch());
        ASSERT_TRUE(awaitReply([&] { return shown(curtain->getDownloadQuestion()); }));
        EXPECT_EQ(curtain->getWantedVersion(), 1);
        // The question's OK sits below its centre.
        touches()->injectTap(orv::Point(240, 43));
        EXPECT_TRUE(curtain->isDownloading());
        ASSERT_TRUE(playUntil([&] {
            return installedVersion() == versions || shown(curtain->getErrorAlert());
        })) << "the download never ended";
        ASSERT_FALSE(shown(curtain->getErrorAlert())) << "a download failed";
        for (int version = 1; version <= versions; ++version) {
            const std::string unpacked =
                writable() + "GameData/ResourceVersion_" + std::to_string(version) + ".txt";
            EXPECT_EQ(readFile(unpacked),
                      "Orvane placeholder resources, version " + std::to_string(version) + "\n");
        }
        EXPECT_FALSE(std::filesystem::exists(writable() + ZKAssetsManager::kTemporaryArchiveName))
            << "the downloaded archive is left behind";
        EXPECT_TRUE(playUntil(onMap)) << "the launch did not go on to the map";
        EXPECT_EQ(installedVersion(), versions);
    }
};

}  // namespace

TEST_F(ResourceDownloadTest, LevelThreeFetchesVersionOneThenTheMapOpens) {
    downloadsThenOpensTheMap(3, 1);
}

// Past level 15 version 2 is needed too: it follows the first without
// asking again.
TEST_F(ResourceDownloadTest, PastLevelFifteenVersionsOneThenTwoThenTheMapOpens) {
    downloadsThenOpensTheMap(16, 2);
}
