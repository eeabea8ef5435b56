// The retry after a login: the offline-login report that follows a login
// reply goes out on its own and is never what the player's retry re-sends.

#include <fstream>
#include <sstream>

#include "HelperClass/LoadingObject.h"
#include "NetworkManager/GameRequestModel.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "orv/base/Array.h"
#include "protocol/RequestTestSupport.h"

namespace {

// Keeps one number per callback: the size of the list, or -1 for a null one, so an empty list and
// no list stay apart.
class AssetListLoader : public LoadingObjectDelegate {
public:
    void loadingObjectGetNewAssetsEnd(LoadingObject*, orv::Array* list) override {
        lists.push_back(list ? static_cast<int>(list->count()) : -1);
    }
    std::vector<int> lists;
};

std::string loginReply() {
    std::ifstream in(std::string(ORV_PROTOCOL_FIXTURES_DIR) + "/login_reply.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RetryAfterLoginTest : public RequestTest {};

TEST_F(RetryAfterLoginTest, AFailedResourceCheckAfterTheOfflineReportIsWhatTheRetrySends) {
    GameSettings::setInteger(settings_keys::kUserLoginNoNet, 2);
    // The responder reads this through its reference capture, so changing it later makes the same
    // server answer the retry with success.
    bool checkFails = true;
    std::string login = loginReply();
    ASSERT_FALSE(login.empty());
    server.setResponder([&](const std::string& text) {
        std::string command = LoopbackServer::commandOf(text);
        if (command == "0")
            return LoopbackServer::Answer{200, login};
        if (command == "1004" && checkFails)
            return LoopbackServer::Answer{503, "busy"};
        // Commands other than the login and the failing check succeed, the report included, so the
        // check is the one request that can raise an error.
        return LoopbackServer::Answer{
            200, "{\"Result\":true,\"RequestCmd\":" + command +
                     ",\"ClientResources\":[{\"FilePath\":\"http://x/1.zip\"}]}"};
    });
    AssetListLoader recorder;
    orv::RefPtr<LoadingObject> loader(LoadingObject::createLoadingObject());
    loader->setLoadingObjectDelegate(&recorder);
    GameRequestModel* queue = GameRequestModel::createGameRequestModel();
    queue->push(RequestType_UserLogin);
    queue->push(RequestType_CheckNewResources);
    loader->startNetworkMission(queue);
    ASSERT_TRUE(
        runUntil([this] { return server.exchangeCount() == 3 && errorNotifications() == 1; }));
    // Lets pending work finish, so a fourth request would show up in the exact count below.
    ASSERT_TRUE(settle());
    std::vector<LoopbackServer::Exchange> sent = server.exchanges();
    // Login, then the resource check its reply started, then the report.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(LoopbackServer::commandOf(sent[1].text), "1004");
    EXPECT_EQ(LoopbackServer::commandOf(sent[2].text), "2016");
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 0);
    // The report went out last, yet both types still name the check; the retry below depends on
    // that.
    EXPECT_EQ(manager()->getLastRequestType(), RequestType_CheckNewResources);
    EXPECT_EQ(manager()->getCurRequestType(), RequestType_CheckNewResources);

    // The player's retry: the failed check again, and loading goes on.
    checkFails = false;
    manager()->requestLastRequestAgain();
    ASSERT_TRUE(runUntil([&] { return !recorder.lists.empty(); }));
    ASSERT_TRUE(settle());
    sent = server.exchanges();
    ASSERT_EQ(sent.size(), 4u);
    // Comparing whole bodies shows that the retry repeats the same request, not merely the same
    // command.
    EXPECT_EQ(sent[3].body, sent[1].body);
    // One callback with one resource: the failed check must not have delivered a list of its own.
    EXPECT_EQ(recorder.lists, std::vector<int>{1});
    // The recorder lives on this stack frame, so the loader must let go of it before the test
    // returns.
    loader->setLoadingObjectDelegate(nullptr);
}

}  // namespace
