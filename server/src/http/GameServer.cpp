#include "http/GameServer.h"

#include <httplib.h>

namespace gameserver {

const char* const GameServer::kEndpoint = "/APICenter/CardAPIGeneralHandler.ashx";

namespace {

const char* const kJson = "application/json; charset=utf-8";

void refuse(httplib::Response& response, int status, const char* message) {
    response.status = status;
    response.set_content(
        std::string("{\"Result\":false,\"RequestCmd\":-1,\"Message\":\"") + message + "\"}", kJson);
}

}  // namespace

GameServer::GameServer(Dispatcher& dispatcher, const ServerSettings& settings, RequestLog& log)
    : dispatcher_(dispatcher),
      settings_(settings),
      log_(log),
      http_(std::make_unique<httplib::Server>()) {
    int threads = settings.threads;
    // A kept-alive connection holds its worker thread, so the pool is sized
    // by the setting rather than by the processor count.
    http_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<std::size_t>(threads));
    };
    // Replies go out in several writes; without this each waits for a delayed ACK.
    http_->set_tcp_nodelay(true);
    http_->set_payload_max_length(settings.maxBodyBytes);
    http_->set_keep_alive_max_count(100000);
    // An idle kept-alive connection holds a worker; let it go soon.
    http_->set_keep_alive_timeout(3);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    addRoutes(dispatcher);
}

GameServer::~GameServer() {
    stop();
}

void GameServer::addRoutes(Dispatcher& dispatcher) {
    http_->Post(kEndpoint,
                [this, &dispatcher](const httplib::Request& request, httplib::Response& response) {
                    Dispatcher::Answer answer = dispatcher.handle(request.body);
                    response.status = answer.status;
                    if (dropper_ && dropper_(answer)) {
                        // A provider that fails at once makes the server cut the
                        // connection before the body goes out.
                        response.set_chunked_content_provider(
                            kJson, [](std::size_t, httplib::DataSink&) { return false; });
                        return;
                    }
                    response.set_content(answer.body, kJson);
                });
    auto wrongMethod = [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Allow", "POST");
        refuse(response, 405, "the endpoint takes POST only");
    };
    http_->Get(kEndpoint, wrongMethod);
    http_->Put(kEndpoint, wrongMethod);
    http_->Delete(kEndpoint, wrongMethod);
    http_->Get("/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok\n", "text/plain");
    });
    http_->set_exception_handler(
        [this](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            log_.note("request failed: " + what);
            refuse(response, 500, "the server failed on this request");
        });
    if (!settings_.resourceDir.empty() &&
        !http_->set_mount_point("/resources", settings_.resourceDir)) {
        log_.note("the resource folder " + settings_.resourceDir + " cannot be served");
    }
}

bool GameServer::bind(std::string& error) {
    if (settings_.port == 0) {
        port_ = http_->bind_to_any_port(settings_.address);
        if (port_ <= 0) {
            error = "cannot bind " + settings_.address;
            return false;
        }
        dispatcher_.setBoundPort(port_);
        return true;
    }
    if (!http_->bind_to_port(settings_.address, settings_.port)) {
        error = "cannot bind " + settings_.address + ":" + std::to_string(settings_.port);
        return false;
    }
    port_ = settings_.port;
    dispatcher_.setBoundPort(port_);
    return true;
}

bool GameServer::serve() {
    return http_->listen_after_bind();
}

void GameServer::stop() {
    if (http_) {
        http_->stop();
    }
}

}  // namespace gameserver
