#pragma once

// The social screens on a running stage against the real game server on
// loopback: the protocol tests' fresh folders and singletons, a scene to put
// a panel on, and a player logged in the way the loading queue logs in.

#include <memory>
#include <string>

#include <httplib.h>

#include <map>

#include "EmbeddedGameServer.h"
#include "HelperClass/DeploymentSettings.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/GameRequestManagerDelegate.h"
#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
#include "Social/SinaWeiboX.h"
#include "Social/SocialSignInWindow.h"
#include "UserManager/UserManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "http/GameServer.h"
#include "orv/base/Dictionary.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "protocol/ProtocolTestSupport.h"
#include "protocol/WireCipher.h"

// Applies a login reply to the records, as the loading queue does.
class LoginListener : public GameRequestManagerDelegate {
public:
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override {
        if (type == RequestType_UserLogin)
            loggedIn = success && applyLoginReplyToRecords(reply);
        answered = true;
    }
    bool answered = false;
    bool loggedIn = false;
};

class SocialTest : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        stage_ = orv::Scene::create();
        director()->runWithScene(stage_);
        director()->runFrames(1);
    }
    void TearDown() override {
        if (GameRequestManager* requests = GameRequestManager::peekRequestManager())
            requests->setDelegate(nullptr);
        server.reset();
        SinaWeiboX::destroyInstance();
        ProtocolTest::TearDown();
    }

    static orv::Director* director() { return orv::Director::getInstance(); }
    static UserManager* user() { return UserManager::sharedUserManager(); }
    orv::Scene* stage() const { return stage_; }
    void step(float seconds) { director()->runFor(seconds); }
    static void tapAt(const orv::Point& point) {
        director()->getTouchDispatcher()->injectTap(point);
    }
    static orv::Point centreOf(const orv::Node* node) {
        return node->convertToWorldSpace(
            orv::Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    static bool touchesOn() { return director()->getTouchDispatcher()->isDispatchEvents(); }

    bool startServer() {
        std::string error;
        server = std::make_unique<EmbeddedGameServer>(
            EmbeddedGameServer::Options{folder.path() + "server", 0, false});
        if (!server->start(error)) {
            ADD_FAILURE() << error;
            return false;
        }
        useServerUrl(server->endpointUrl());
        return true;
    }

    // Logs the device in on the server; the records hold its reply.
    bool logIn() {
        LoginListener listener;
        GameRequestManager* requests = GameRequestManager::shareRequestManager();
        requests->setDelegate(&listener);
        requests->userLogin();
        const bool answered = runUntil([&listener] { return listener.answered; });
        requests->setDelegate(nullptr);
        return answered && listener.loggedIn;
    }

    // What a relaunch leaves: no records in memory, no request manager.
    void relaunch() {
        GameRequestManager::destroyInstance();
        user()->userManagerSetUserInfoData(nullptr);
    }

    // One request of another player straight to the server, written as the
    // game writes it; the reply as the game reads it.
    orv::Dictionary* post(int command, const std::string& token, const std::string& content) {
        orv::Dictionary* envelope = orv::Dictionary::create();
        envelope->setString(std::to_string(command), "RequestCmd");
        envelope->setString(token, "UserToken");
        envelope->setString(content, "RequestJsonString");
        httplib::Client http("127.0.0.1", server->port());
        auto response =
            http.Post(gameserver::GameServer::kEndpoint,
                      gameserver::encipherBody(ZJson::dictionaryConvertToJsonStr(envelope),
                                               DeploymentSettings::getInstance().getRequestKey()),
                      "text/plain");
        JsonObject_Type kind = JsonObject_None;
        orv::Ref* reply = response ? ZJson::getObjectFromJsonStr(response->body, kind) : nullptr;
        EXPECT_EQ(kind, JsonObject_Dictionary) << "command " << command;
        return kind == JsonObject_Dictionary ? static_cast<orv::Dictionary*>(reply)
                                             : orv::Dictionary::create();
    }
    static std::string inner(const std::map<std::string, std::string>& fields) {
        orv::Dictionary* dict = orv::Dictionary::create();
        for (const auto& [key, value] : fields)
            dict->setString(value, key);
        return ZJson::dictionaryConvertToJsonStr(dict);
    }
    // Another device's player: its login reply's user record.
    orv::Dictionary* otherPlayer(const std::string& device, const std::string& name) {
        orv::Dictionary* login = post(0, "",
                                      inner({{"DeviceMacID", device},
                                             {"PhoneTypeName", "android"},
                                             {"SocialName", name},
                                             {"NSocialPID", "0"}}));
        orv::Dictionary* user = login->dictionaryForKey("userBaseInfo");
        EXPECT_NE(user, nullptr) << device;
        return user ? user : orv::Dictionary::create();
    }

    // The social network's stand-in sign-in window on the stage, or null.
    SocialSignInWindow* signInWindow() const {
        for (orv::Node* child : stage_->getChildren()) {
            if (auto* window = dynamic_cast<SocialSignInWindow*>(child))
                return window;
        }
        return nullptr;
    }

    std::unique_ptr<EmbeddedGameServer> server;

private:
    orv::Scene* stage_ = nullptr;
};
