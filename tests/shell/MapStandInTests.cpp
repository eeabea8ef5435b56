// The map as the loading screens reach it: a button per unlocked level, and
// the level the last result unlocked open on arrival.

#include <fstream>
#include <sstream>
#include <string>

#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/Menu.h"
#include "shell/ShellTestSupport.h"

namespace {

// The login reply's text with level 2 still closed and `newUnlock` as the
// level the last result unlocked.
orv::Dictionary* loginWithLevelTwoClosed(const std::string& newUnlock) {
    // A file that cannot be opened leaves the text empty; the search below then finds nothing and
    // the result is null.
    std::ifstream in(std::string(ORV_PROTOCOL_FIXTURES_DIR) + "/login_reply.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string reply = text.str();
    // The pattern includes the fixture's line break and indentation, so reformatting that file
    // makes this return null instead of quietly testing unchanged data.
    const std::string open = "\"LevelSortID\": \"2\",\n          \"LevelUnLock\": \"1\"";
    const std::size_t at = reply.find(open);
    if (at == std::string::npos)
        return nullptr;
    reply.replace(at, open.size(), "\"LevelSortID\": \"2\",\n          \"LevelUnLock\": \"0\"");
    const std::string tag = "\"NewUnLockLevelTag\": \"-1\"";
    const std::size_t tagAt = reply.find(tag);
    if (tagAt == std::string::npos)
        return nullptr;
    reply.replace(tagAt, tag.size(), "\"NewUnLockLevelTag\": \"" + newUnlock + "\"");
    JsonObject_Type kind = JsonObject_None;
    // The cast gives null when the parsed text is not a dictionary at its top level.
    return dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(reply, kind));
}

bool hasLevelButton(orv::Node* map, int level) {
    for (orv::Node* child : map->getChildren()) {
        // The buttons sit inside a menu, tagged with their level number, so both the menu and the
        // tag are checked.
        if (dynamic_cast<orv::Menu*>(child) && child->getChildByTag(level))
            return true;
    }
    return false;
}

class MapStandInTest : public ShellTest {};

}  // namespace

TEST_F(MapStandInTest, TheLevelTheLastResultUnlockedOpensOnArrival) {
    struct Case {
        const char* what;
        const char* newUnlock;
        bool levelTwoShown;
    };
    const Case cases[] = {
        {"level 2 just unlocked", "2", true},
        {"nothing unlocked", "-1", false},
        {"a level outside the chapter changes nothing", "99", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        orv::Dictionary* reply = loginWithLevelTwoClosed(c.newUnlock);
        ASSERT_NE(reply, nullptr);
        // The records have to be filled before the scene is made, as the map's buttons follow
        // them.
        ASSERT_TRUE(applyLoginReplyToRecords(reply));
        orv::Scene* scene = GameWorldMapScene::scene();
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_TRUE(hasLevelButton(scene->getChildren().front(), 1));
        EXPECT_EQ(hasLevelButton(scene->getChildren().front(), 2), c.levelTwoShown);
        // Looks at the stored record as well as the button: opening a level must change both.
        orv::Dictionary* level = GameWorldMapManager::getInstance()->getLevelInfo(2);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->boolForKey("LevelUnLock"), c.levelTwoShown);
        // Each case needs a fresh manager, or level 2 opened by the first case could still be open
        // in the second.
        GameWorldMapManager::destroyInstance();
    }
}
