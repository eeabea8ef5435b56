#pragma once

#include <memory>
#include <string>

#include "EmbeddedGameServer.h"

// A scene test with the real game server at hand: startServer() runs it on a
// free loopback port with its database under the test's folder ("server")
// and points the game at it. `Fixture` is the scene test it extends
// (ShellTest or one made from it).
// Invariants: after startServer() returned true, `server` answers on the
// address the game uses; the server outlives the fixture's own members.
template <class Fixture>
class WithGameServer : public Fixture {
protected:
    // False when the server could not start; the game's address is then
    // left as it was.
    bool startServer() {
        std::string error;
        server = std::make_unique<EmbeddedGameServer>(
            EmbeddedGameServer::Options{this->folder.path() + "server", 0, false});
        if (!server->start(error))
            return false;
        this->useServerUrl(server->endpointUrl());
        return true;
    }

    std::unique_ptr<EmbeddedGameServer> server;
};
