// The game clock's starting time: the level's seconds plus the extra-time
// prop's, which must not wrap round near the largest int.

#include <climits>
#include <fstream>
#include <sstream>

#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/TimeModel.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "protocol/ProtocolTestSupport.h"

namespace {

using ClockTest = ProtocolTest;

// Reads the starting time back after setting the level's and the prop's seconds, and expects the
// sum to stop at the limits of int instead of overflowing.
TEST_F(ClockTest, TheExtraTimePropNeverWrapsTheStartingTimeRound) {
    JsonObject_Type kind = JsonObject_None;
    orv::RefPtr<orv::Ref> parsed = ZJson::getObjectFromJsonFile(
        std::string(ORV_RECORDS_FIXTURES_DIR) + "/login_reply.json", kind);
    auto* reply = dynamic_cast<orv::Dictionary*>(parsed.get());
    // The records are filled from the login fixture first; the prop's model is then looked up in
    // them and must exist before its seconds can be changed.
    ASSERT_TRUE(reply && applyLoginReplyToRecords(reply));
    UserManager* user = UserManager::sharedUserManager();
    PropsModel* extraTime = user->userModelGetUserPropsModel(0);
    ASSERT_TRUE(extraTime);
    user->gameSceneNewGame(1, 1, 0);
    user->gameModelSetGamePropsInfo(1);
    // INT_MAX - 15 plus 15 just fits. INT_MAX - 5 plus 15 would be 10 too many and stays at
    // INT_MAX; INT_MIN + 5 with -15 would fall 10 below and stays at INT_MIN.
    struct Case {
        int levelSeconds;
        int propSeconds;
        int initTime;
    } cases[] = {{120, 15, 135},
                 {INT_MAX - 15, 15, INT_MAX},
                 {INT_MAX - 5, 15, INT_MAX},
                 {INT_MAX, INT_MAX, INT_MAX},
                 {INT_MIN + 5, -15, INT_MIN}};
    // One game serves all cases, as both values are overwritten each time.
    for (const Case& c : cases) {
        extraTime->setPropsParam1(c.propSeconds);
        user->gameModelSetGameTaskTime(c.levelSeconds);
        EXPECT_EQ(user->gameModelGetTimeModel()->getInitTime(), c.initTime)
            << c.levelSeconds << " + " << c.propSeconds;
    }
}

}  // namespace
