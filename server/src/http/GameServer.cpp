/*
 * Joins the HTTP front to the command dispatcher. The front hands each request to route(), which
 * picks the command endpoint, the health check or a resource file by path and method, and answers
 * 404 otherwise. bind() comes before serve(), and stop() ends the front.
 */
#include "http/GameServer.h"

#include "http/HttpFront.h"
#include "http/ResourceFiles.h"

namespace gameserver {

const char* const GameServer::kEndpoint = "/APICenter/CardAPIGeneralHandler.ashx";

namespace {

const char* const kJson = "application/json; charset=utf-8";
const char* const kResources = "/resources/";

}  // namespace

// The message goes into the JSON text unescaped, so it must hold no quotes or backslashes.
HttpReply GameServer::refusal(int status, const char* message) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = kJson;
    reply.body =
        std::string("{\"Result\":false,\"RequestCmd\":-1,\"Message\":\"") + message + "\"}";
    // 503 means a passing condition, so the client is told to try again after one second.
    if (status == 503) {
        reply.headers.emplace_back("Retry-After", "1");
    }
    return reply;
}

HttpLimits GameServer::limitsOf(const ServerSettings& settings) {
    HttpLimits limits;
    limits.maxBodyBytes = settings.maxBodyBytes;
    limits.requestTimeoutMs = settings.requestTimeoutMs;
    limits.idleTimeoutMs = settings.idleTimeoutMs;
    limits.maxConnections = settings.maxConnections;
    limits.ioThreads = settings.ioThreads;
    limits.workerThreads = settings.threads;
    return limits;
}

// The front calls back into this object through the captured pointer, so the server must outlive
// the front's work. An unusable resource folder is only noted in the log; construction goes on.
GameServer::GameServer(Dispatcher& dispatcher, const ServerSettings& settings, RequestLog& log)
    : dispatcher_(dispatcher),
      settings_(settings),
      log_(log),
      front_(std::make_unique<HttpFront>(
          limitsOf(settings), [this](const HttpRequest& request) { return route(request); },
          &GameServer::refusal)) {
    if (!settings_.resourceDir.empty() && !ResourceFiles::usableFolder(settings_.resourceDir)) {
        log_.note("the resource folder " + settings_.resourceDir + " cannot be served");
    }
}

GameServer::~GameServer() {
    stop();
}

HttpReply GameServer::route(const HttpRequest& request) {
    // Without a query, find gives npos and substr keeps the whole target.
    std::string path = request.target.substr(0, request.target.find('?'));
    if (path == kEndpoint) {
        if (request.method != "POST") {
            HttpReply reply = refusal(405, "the endpoint takes POST only");
            reply.headers.emplace_back("Allow", "POST");
            return reply;
        }
        try {
            Dispatcher::Answer answer = dispatcher_.handle(request.body);
            HttpReply reply;
            reply.status = answer.status;
            reply.contentType = kJson;
            // The dropper, if one is set, must see the answer before its body is moved out on the
            // next line.
            reply.cut = dropper_ && dropper_(answer);
            reply.body = std::move(answer.body);
            return reply;
        } catch (const std::exception& failure) {
            // The exception's text goes to the log, while the client gets only a general message.
            log_.note(std::string("request failed: ") + failure.what());
            return refusal(500, "the server failed on this request");
        }
    }
    if (path == "/health" && request.method == "GET") {
        HttpReply reply;
        reply.body = "ok\n";
        return reply;
    }
    // With no resource folder configured, these paths fall through to the 404 below, as do methods
    // other than GET.
    if (path.compare(0, std::char_traits<char>::length(kResources), kResources) == 0 &&
        request.method == "GET" && !settings_.resourceDir.empty()) {
        return resource(path.substr(std::char_traits<char>::length(kResources)));
    }
    return refusal(404, "no such page");
}

HttpReply GameServer::resource(const std::string& name) const {
    HttpReply reply;
    if (!ResourceFiles::read(settings_.resourceDir, name, reply.body)) {
        return refusal(404, "no such resource");
    }
    reply.contentType = ResourceFiles::contentType(name);
    return reply;
}

bool GameServer::bind(std::string& error) {
    if (!front_->bind(settings_.address, settings_.port, error)) {
        return false;
    }
    // The port is read back from the front, not from the settings, and passed on so that the
    // dispatcher knows the one really bound.
    port_ = front_->port();
    dispatcher_.setBoundPort(port_);
    return true;
}

bool GameServer::serve() {
    return front_->serve();
}

// Can run twice, once by the owner and again from the destructor.
void GameServer::stop() {
    if (front_) {
        front_->stop();
    }
}

}  // namespace gameserver
