/*
 * Runs the HTTP client against a small server in the same process and checks what reaches a
 * request's callback, on which thread and when. The client transfers on a worker thread and posts
 * the answer to the director, and the callback runs inside a later frame, so a test has to step
 * mainLoop to receive anything. Handlers that wait on a condition variable keep a transfer open
 * while the test lets it time out or destroys the client or the director. After each test both are
 * destroyed and the live objects counted.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "orv/base/AutoreleasePool.h"
#include "orv/director/Director.h"
#include "orv/net/HttpClient.h"
#include "orv/net/HttpRequest.h"
#include "orv/net/HttpResponse.h"

using namespace orv;
using Clock = std::chrono::steady_clock;

namespace {

// A cpp-httplib server on a random loopback port, served by its own thread.
class LoopbackServer {
public:
    // Binding already here fixes the port, so url() works before start().
    LoopbackServer() { port_ = server.bind_to_any_port("127.0.0.1"); }
    // Register the handlers before calling this, because the server's thread reads them from then
    // on.
    void start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
    }
    ~LoopbackServer() {
        // Has to come before the join, which waits for listen_after_bind() to return. A server
        // that was never started has no thread to join.
        server.stop();
        if (thread_.joinable())
            thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

// A loopback port with nothing listening: bound once, then closed.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The address was bound with port 0, which lets the system pick a free one; getsockname()
    // reads back which it was.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// What one callback saw.
struct Answer {
    bool called = false;
    // Counted as well as flagged, so that a callback which runs twice shows up.
    int calls = 0;
    bool onMainThread = false;
    // Stricter than onMainThread: true only if the callback ran during a mainLoop call made by
    // runUntil.
    bool insideMainLoop = false;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { baseline = Ref::liveObjectCount(); }
    void TearDown() override {
        // The client ends first, so that its worker can post nothing more to the director. The
        // pool is cleared last, because it may hold the final reference to a request.
        HttpClient::destroyInstance();
        Director::destroyInstance();
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Ref::liveObjectCount(), baseline);
    }

    HttpRequest* makeRequest(const std::string& url, HttpRequest::Type type, Answer* answer) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(type);
        const std::thread::id mainThread = std::this_thread::get_id();
        // Copies the answer pointer and the fixture pointer, so both objects have to outlive the
        // request. inMainLoop is read through the fixture when the callback runs and is not copied
        // here.
        request->setResponseCallback([=](HttpClient* client, HttpResponse* response) {
            answer->called = true;
            ++answer->calls;
            answer->onMainThread = std::this_thread::get_id() == mainThread;
            answer->insideMainLoop = inMainLoop;
            answer->succeeded = response->isSucceed();
            answer->code = response->getResponseCode();
            answer->body = response->getResponseData();
            answer->error = response->getErrorBuffer();
            answer->tag = response->getTag();
            EXPECT_EQ(client, HttpClient::getInstance());
        });
        return request;
    }

    // Steps frames until `done` holds or the deadline passes.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the first frame, so one that already holds runs no frame.
        // The deadline is real time, whatever step the frames are told.
        while (!done()) {
            if (Clock::now() > deadline)
                return false;
            inMainLoop = true;
            Director::getInstance()->mainLoop(1.0f / 60);
            inMainLoop = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Waits, without running frames, until the answer is queued for the
    // main thread.
    static bool waitForPostedAnswer(double seconds = 10) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        // Looks only at the number of waiting tasks, so it tells about the answer only as long as
        // the test posts nothing else.
        while (Director::getInstance()->pendingMainThreadTasks() == 0) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    bool inMainLoop = false;
    long baseline = 0;
};

}  // namespace

TEST_F(HttpClientTest, PostRoundTripAnswersOnTheMainThreadInsideTheFrameLoop) {
    std::string receivedBody, receivedHeader;
    LoopbackServer loopback;
    loopback.server.Post("/APICenter/CardAPIGeneralHandler.ashx",
                         [&](const httplib::Request& request, httplib::Response& response) {
                             receivedBody = request.body;
                             receivedHeader = request.get_header_value("X-Orvane");
                             response.set_content("{\"Result\":\"1\",\"RequestCmd\":\"0\"}",
                                                  "application/json");
                         });
    loopback.start();

    Answer answer;
    HttpRequest* request = makeRequest(loopback.url("/APICenter/CardAPIGeneralHandler.ashx"),
                                       HttpRequest::Type::POST, &answer);
    // Four characters, a zero byte and two more make 7. A length found by looking for the end of
    // the string would stop at 4.
    const std::string body("A1B2\0C3", 7);
    request->setRequestData(body.data(), body.size());
    // Each entry is a whole header line, name and value together; the server sees just "1" as the
    // value of X-Orvane.
    request->setHeaders({"X-Orvane: 1", "Content-Type: text/plain"});
    request->setTag("login");
    HttpClient::getInstance()->send(request);
    AutoreleasePool::getInstance()->clear();  // the client keeps its own reference

    // No frame runs during this wait, so the answer is known to be posted, yet not delivered, when
    // the next line looks.
    ASSERT_TRUE(waitForPostedAnswer());
    EXPECT_FALSE(answer.called) << "the answer waits for the next frame";
    ASSERT_TRUE(runUntil([&] { return answer.called; }));
    EXPECT_TRUE(answer.onMainThread);
    EXPECT_TRUE(answer.insideMainLoop);
    EXPECT_TRUE(answer.succeeded) << answer.error;
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.body, "{\"Result\":\"1\",\"RequestCmd\":\"0\"}");
    EXPECT_EQ(answer.tag, "login");
    EXPECT_EQ(receivedBody, body) << "the body goes byte for byte, its length with it";
    EXPECT_EQ(receivedHeader, "1");
    EXPECT_EQ(HttpClient::getInstance()->pendingRequestCount(), 0u);
}

TEST_F(HttpClientTest, FailuresReachTheCallbackAsFailures) {
    LoopbackServer loopback;
    loopback.server.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("oops", "text/plain");
    });
    loopback.start();

    struct Case {
        const char* what;
        std::string url;
        // Stays 0 where no HTTP status ever arrived, as with the refused connection and the file
        // address. The 500 does arrive and still counts as a failure.
        long code;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 0},
        {"server error", loopback.url("/broken"), 500},
        {"not http", "file:///etc/hostname", 0},
    };
    for (const Case& c : cases) {
        Answer answer;
        HttpClient::getInstance()->send(makeRequest(c.url, HttpRequest::Type::GET, &answer));
        // Ends the test if no answer comes. Otherwise the request is finished before its Answer
        // goes out of scope, which matters because the callback writes through a pointer to it.
        ASSERT_TRUE(runUntil([&] { return answer.called; })) << c.what;
        EXPECT_TRUE(answer.onMainThread) << c.what;
        EXPECT_FALSE(answer.succeeded) << c.what;
        EXPECT_EQ(answer.code, c.code) << c.what;
        EXPECT_FALSE(answer.error.empty()) << c.what;
        EXPECT_EQ(answer.calls, 1) << c.what;
    }
}

TEST_F(HttpClientTest, AStalledServerCannotHoldARequestPastItsTimeout) {
    // Declared before the server, so they outlive its handler thread.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    LoopbackServer loopback;
    loopback.server.Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits until the test sets the flag. The 20 seconds are a limit for a test that stops
        // early, since the server's destructor joins the thread this handler keeps busy.
        released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        response.set_content("late", "text/plain");
    });
    loopback.start();

    // Half a second lies well below the 10 seconds of runUntil and the handler's 20, so an answer
    // in time can only come from this timeout.
    HttpClient::getInstance()->setOverallTimeout(0.5);
    Answer answer;
    HttpClient::getInstance()->send(
        makeRequest(loopback.url("/stall"), HttpRequest::Type::GET, &answer));
    EXPECT_TRUE(runUntil([&] { return answer.called; }));
    EXPECT_FALSE(answer.succeeded);
    EXPECT_FALSE(answer.error.empty());

    {
        // Set under the mutex, so the handler cannot miss it between testing the flag and going to
        // sleep. Without the release, the server's destructor would wait out the rest of the 20
        // seconds.
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsTransfersAndReleasesTheirRequests) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // Set on the server's thread once the handler runs, which tells the test that a transfer is
    // under way and not merely queued.
    bool reached = false;
    LoopbackServer loopback;
    loopback.server.Get("/stall", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex);
        reached = true;
        released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        response.set_content("late", "text/plain");
    });
    loopback.start();

    Answer inFlight, queued;
    HttpClient::getInstance()->send(
        makeRequest(loopback.url("/stall"), HttpRequest::Type::GET, &inFlight));
    HttpClient::getInstance()->send(
        makeRequest(loopback.url("/stall"), HttpRequest::Type::GET, &queued));
    // Gives up the pool's references, so that the requests now depend on the client and the object
    // count below shows whether it let them go.
    AutoreleasePool::getInstance()->clear();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // The flag is written on another thread, so it is read under the same mutex.
    auto serverReached = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return reached;
    };
    while (!serverReached() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(serverReached());
    // A request counts as pending while its transfer runs as well as while it waits.
    EXPECT_EQ(HttpClient::getInstance()->pendingRequestCount(), 2u);

    const auto before = Clock::now();
    HttpClient::destroyInstance();
    // The handler may stall for 20 seconds, so a client that waited for the server's answer would
    // not get below 5.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(5)) << "the worker stops promptly";
    EXPECT_EQ(Ref::liveObjectCount(), baseline) << "both requests were released";
    // Gives an answer that was posted in spite of the shutdown its chance to run, so the two
    // checks below mean something.
    Director::getInstance()->runFrames(3);
    EXPECT_FALSE(inFlight.called);
    EXPECT_FALSE(queued.called);

    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
}

TEST_F(HttpClientTest, EndingTheDirectorDropsAnswersStillOnTheWay) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    bool reached = false;
    LoopbackServer loopback;
    loopback.server.Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        std::unique_lock<std::mutex> lock(mutex);
        reached = true;
        released.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
        response.set_content("late", "text/plain");
    });
    loopback.start();

    Answer answer;
    HttpClient::getInstance()->send(
        makeRequest(loopback.url("/slow"), HttpRequest::Type::GET, &answer));
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    auto serverReached = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return reached;
    };
    while (!serverReached() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Without this the director might be destroyed before the transfer had begun, and the test
    // would prove nothing about an answer on its way.
    ASSERT_TRUE(serverReached());

    // The scenes the callback would reach are gone with the director.
    Director::destroyInstance();
    {
        // The server may answer only now, so the transfer completes after the director that was
        // there at the time of sending has gone.
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    // Give a worker that was left running the time to post its answer.
    const auto settle = Clock::now() + std::chrono::milliseconds(300);
    // The frames belong to a new director, which would run the answer if it were posted there. The
    // full 300 ms are spent because there is no event to wait for when nothing is meant to arrive.
    while (Clock::now() < settle) {
        Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(answer.called) << "an answer reached the next director";
    EXPECT_EQ(Ref::liveObjectCount(), baseline) << "the request was released";
}
