#pragma once

// A request test against the real game server, started for each test on a
// random loopback port with a fresh database, and a loading screen's request
// runner to play request queues through it.

#include <initializer_list>
#include <string>
#include <vector>

#include "EmbeddedGameServer.h"
#include "HelperClass/LoadingObject.h"
#include "NetworkManager/GameRequestModel.h"
#include "protocol/RequestTestSupport.h"

class RecordingLoader : public LoadingObjectDelegate {
public:
    void loadingObjectEnd(LoadingObject*, bool result) override { ends.push_back(result); }
    std::vector<bool> ends;
};

class EmbeddedServerTest : public RequestTest {
protected:
    EmbeddedServerTest() : gameServer({folder.path() + "server", 0, false}) {}

    void SetUp() override {
        RequestTest::SetUp();
        std::string error;
        ASSERT_TRUE(gameServer.start(error)) << error;
        useServerUrl(gameServer.endpointUrl());
        loader = LoadingObject::createLoadingObject();
        loader->setLoadingObjectDelegate(&loading);
    }
    void TearDown() override {
        loader.reset();
        RequestTest::TearDown();
        gameServer.stop();
    }

    // Runs a loading screen's queue to its end; true when it ended well.
    bool runQueue(std::initializer_list<_RequestServerType> types) {
        GameRequestModel* queue = GameRequestModel::createGameRequestModel();
        for (_RequestServerType type : types)
            queue->push(type);
        std::size_t ends = loading.ends.size();
        loader->startNetworkMission(queue);
        return runUntil([&] { return loading.ends.size() > ends; }) && loading.ends.back();
    }

    EmbeddedGameServer gameServer;
    orv::RefPtr<LoadingObject> loader;
    RecordingLoader loading;
};
