// orvane-desktop --drive: the whole flow played by itself in a real window,
// one picture per scene it passes, against the game server it runs inside.
#if __has_include("GameScene/GameLayer.h")

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"

using namespace orv;

namespace {

class DriveTest : public DesktopTest {};

std::vector<std::string> picturesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// More than one colour in a sample of the picture: something was drawn.
bool showsSomething(const PixelImage& image) {
    std::set<unsigned> colours;
    for (int y = 0; y < image.height; y += 16) {
        for (int x = 0; x < image.width; x += 16) {
            const Color4B c = image.at(x, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    }
    return colours.size() > 1;
}

// Fixed deals (seed 1): both map games are won, so level 3 opens and its
// story plays; with fresh deals about one run in fifty loses a map game and
// plays its level again.
TEST_F(DriveTest, TheFlowGoesThroughEverySceneAndLeavesOnePicturePerScene) {
    DesktopTestFolder folder;
    const std::string shots = folder.path() + "shots";
    const std::string data = folder.path() + "data";
    const std::string command = std::string("\"") + ORV_TEST_DESKTOP_APP +
                                "\" --drive --seed 1 --shots \"" + shots + "\" --data \"" + data +
                                "\" --software > \"" + folder.path() + "out.txt\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::vector<std::string> names = picturesIn(shots);
    ASSERT_GE(names.size(), 12u);
    // Launch, name entry and login come first, in this order.
    const std::vector<std::string> first = {"01-launch-video.png", "02-name-entry.png",
                                            "03-app-loading.png",  "04-game-loading.png",
                                            "05-game.png",         "06-result.png"};
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(names[i], first[i]);
    // The map, two more levels, the first with the pause panel (twice: the
    // volume change, then the way back from the background), their results,
    // the map.
    std::vector<std::string> scenes;
    for (const std::string& name : names)
        scenes.push_back(name.substr(3, name.size() - 7));
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "pause"), 2);
    EXPECT_GE(std::count(scenes.begin(), scenes.end(), "result"), 3);
    // Each map level through its treasure panel and entry panel, the map's
    // story videos (the chapter's opening, level 3's on the walk there) and
    // the chapter overview before the last look at the map.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "treasure-panel"), 2);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "entry-panel"), 2);
    EXPECT_GE(std::count(scenes.begin(), scenes.end(), "story"), 2);
    // The app launched again: the day's first visit signs in; then the
    // friends ranking and the mail panel, each once, and the store's three
    // tabs in the order visited (a pack bought on the coins tab, a level on
    // the props tab).
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "launch-video"), 2);
    for (const char* panel :
         {"sign-in", "rankings", "messages", "store", "store-coins", "store-props"})
        EXPECT_EQ(std::count(scenes.begin(), scenes.end(), panel), 1) << panel;
    const auto store = std::find(scenes.begin(), scenes.end(), "store");
    ASSERT_GE(std::distance(store, scenes.end()), 3);
    EXPECT_EQ(store[1], "store-coins");
    EXPECT_EQ(store[2], "store-props");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[scenes.size() - 2], "chapters");
    EXPECT_EQ(scenes.back(), "map");
    for (std::size_t i = 0; i < names.size(); ++i) {
        char number[24];
        std::snprintf(number, sizeof number, "%02zu-", i + 1);
        EXPECT_EQ(names[i].substr(0, 3), number) << "pictures are numbered from 01";
        const PixelImage image = PixelImage::load(shots + "/" + names[i]);
        EXPECT_EQ(image.width, 960) << names[i];
        EXPECT_TRUE(showsSomething(image)) << names[i] << " is blank";
    }
    // The player's record stays in the data folder given.
    EXPECT_TRUE(std::filesystem::exists(data + "/server/orvane.db"));
}

}  // namespace

#endif
