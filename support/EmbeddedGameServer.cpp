/*
 * Assembles the game server's parts in this process and runs its loop on a thread of its own.
 * start() settles the port, builds content, storage, log, dispatcher and server in that order,
 * binds, and then polls /health until the loop answers. stop() ends the loop, joins the thread and
 * releases the parts in reverse order. The port outlives a stop, which keeps the URLs handed to
 * clients valid across a restart.
 */
#include "EmbeddedGameServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "HelperClass/DeploymentSettings.h"
#include "config/ServerSettings.h"
#include "content/Content.h"
#include "game/Dispatcher.h"
#include "game/RequestLog.h"
#include "http/GameServer.h"
#include "orv/services/AppFolders.h"
#include "storage/SqliteStorage.h"
#include "util/Clock.h"

namespace {

const char* const kAddress = "127.0.0.1";
const char* const kDatabaseName = "orvane.db";

// A loopback port nobody listens on now. The server hands its own URL to
// every client, so its port must be known before it is made.
int freeLoopbackPort() {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname() then reads back; 0 is returned
    // when any of these calls fails.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

std::string originOf(int port) {
    return std::string("http://") + kAddress + ":" + std::to_string(port);
}

}  // namespace

EmbeddedGameServer::EmbeddedGameServer(Options options)
    : options_(std::move(options)), port_(options_.port) {}

EmbeddedGameServer::~EmbeddedGameServer() {
    stop();
}

std::string EmbeddedGameServer::databasePath() const {
    return (std::filesystem::path(options_.dataDirectory) / kDatabaseName).string();
}

// With Options::port 0 this URL names port 0 until the first start() has picked a real one.
std::string EmbeddedGameServer::endpointUrl() const {
    return originOf(port_) + gameserver::GameServer::kEndpoint;
}

std::string EmbeddedGameServer::resourceUrlBase() const {
    return originOf(port_) + "/resources/";
}

bool EmbeddedGameServer::start(std::string& error) {
    // A second start() while running changes nothing and counts as success.
    if (server_)
        return true;
    try {
        std::error_code made;
        std::filesystem::create_directories(options_.dataDirectory, made);
        // Only the first start() picks a port; later ones find port_ already set. It has to be
        // known here because the settings below embed it in their URLs.
        if (port_ == 0)
            port_ = freeLoopbackPort();
        gameserver::ServerSettings settings;
        settings.address = kAddress;
        settings.port = port_;
        settings.publicUrl = endpointUrl();
        settings.databasePath = databasePath();
        settings.contentDir = orv::installedOrBuildPath("content", ORVANE_SERVER_CONTENT_DIR);
        // The archives a player's level asks for, handed out as URLs on this
        // server's own address and port.
        settings.resourceDir = orv::installedOrBuildPath("resources", ORV_RESOURCE_ARCHIVE_DIR);
        settings.resourceBaseUrl = resourceUrlBase();
        settings.requestKey = DeploymentSettings::getInstance().getRequestKey();
        settings.threads = 8;
        settings.logRequests = options_.logRequests;
        content_ = gameserver::Content::load(settings.contentDir);
        storage_ = std::make_unique<gameserver::SqliteStorage>(settings.databasePath);
        log_ = std::make_unique<gameserver::RequestLog>();
        log_->setEnabled(options_.logRequests);
        // The dispatcher is handed the storage and the log themselves, and the server the
        // dispatcher, so each must be made before its user and released after it.
        dispatcher_ = std::make_unique<gameserver::Dispatcher>(*storage_, content_, settings,
                                                               gameserver::systemClock(), *log_);
        server_ = std::make_unique<gameserver::GameServer>(*dispatcher_, settings, *log_);
        // Binding happens on the caller's thread, so a port in use is reported through `error`
        // before any thread exists.
        if (!server_->bind(error)) {
            stop();
            return false;
        }
        port_ = server_->port();
        // The callback is copied here, so one set while the server runs takes effect only at the
        // next start().
        if (dropAnswer_)
            server_->setAnswerDropper(
                [drop = dropAnswer_](const gameserver::Dispatcher::Answer&) { return drop(); });
        // The thread holds a bare pointer to the server, so server_ must not be reset before the
        // thread is joined.
        serving_ = std::thread([server = server_.get()] { server->serve(); });
    } catch (const std::exception& failure) {
        error = failure.what();
        stop();
        return false;
    }
    if (!waitUntilServing()) {
        error = "the server did not answer on port " + std::to_string(port_);
        stop();
        return false;
    }
    return true;
}

// A stop sent before the server's loop runs would be lost, so start()
// returns only once the server answers.
bool EmbeddedGameServer::waitUntilServing() const {
    httplib::Client client(kAddress, port_);
    // 200000 microseconds, a fifth of a second, so one attempt cannot use up the ten seconds
    // below.
    client.set_connection_timeout(0, 200000);
    client.set_read_timeout(1, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // A failed connection and a status other than 200 both count as not ready yet and are
        // tried again.
        if (auto answer = client.Get("/health"); answer && answer->status == 200)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void EmbeddedGameServer::stop() {
    // Each step copes with a part that was not made, so start() can call this after a failure at
    // any point, and a repeated call does no harm.
    if (server_)
        server_->stop();
    if (serving_.joinable())
        serving_.join();
    // The thread has ended by now, so nothing uses these parts while they go, users first.
    server_.reset();
    dispatcher_.reset();
    log_.reset();
    storage_.reset();
    content_.reset();
}
