#pragma once

#include <string>
#include <vector>

#include "NetworkManager/GameRequestManager.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "protocol/LoopbackServer.h"
#include "protocol/ProtocolTestSupport.h"

// A screen that registers with the request manager and writes down what it
// hears.
class RecordingScreen : public GameRequestManagerDelegate {
public:
    struct Heard {
        bool success = false;
        int type = 0;
        bool withReply = false;
        bool operator==(const Heard& other) const {
            return success == other.success && type == other.type && withReply == other.withReply;
        }
    };

    void requestDataBegin(_RequestServerType type) override { begun.push_back(type); }
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override {
        finished.push_back({success, type, reply != nullptr});
        lastReply.reset(reply);
    }

    std::vector<int> begun;
    std::vector<Heard> finished;
    orv::RefPtr<orv::Dictionary> lastReply;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingScreen::Heard& heard) {
    return out << "{" << (heard.success ? "true" : "false") << ", " << heard.type << ", "
               << (heard.withReply ? "reply" : "null") << "}";
}

// A protocol test with a stand-in server that the game is pointed at and a
// recording screen registered as the request manager's delegate.
class RequestTest : public ProtocolTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GameRequestManager* manager() const { return GameRequestManager::shareRequestManager(); }
    // A user record as a login reply leaves it: logged in with `token`,
    // naming `serverUrl` (none when empty).
    void logIn(const std::string& token = "T0K3N-7f3a", const std::string& serverUrl = "");
    // Steps frames until every message sent has been answered and handled.
    bool settle(double seconds = 10.0);
    // Counts "RequestErrorNotification" posts from the manager.
    int errorNotifications() const { return errorNotifications_; }

    LoopbackServer server;
    RecordingScreen screen;

private:
    int errorNotifications_ = 0;
    orv::RefPtr<orv::Ref> observer_;
};
