#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orv {

class HttpRequest;

// Sends HTTP requests one after another on one worker thread (libcurl) and
// hands every answer to its request's callback on the main thread, through
// Director::postToMainThread: the callback runs at the start of a later
// Director::mainLoop, never on the worker.
// No transfer can hang: each has a connect timeout, an overall timeout and
// a low-speed abort. Only http and https URLs are fetched.
// Invariants: a request stays retained from send() until its callback has
// run (or the client is destroyed); answers arrive in the order sent.
// Call it from the main thread only; Director::destroyInstance destroys it
// too, before the Director goes.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker at once (a transfer in progress is abandoned) and
    // releases every request not answered yet; their callbacks never run.
    static void destroyInstance();

    // Retains the request until its callback has run. Copies the URL, body
    // and headers now.
    void send(HttpRequest* request);

    // Seconds; they apply to requests sent afterwards.
    void setConnectTimeout(double seconds);
    double getConnectTimeout() const { return connectTimeout_; }
    void setOverallTimeout(double seconds);
    double getOverallTimeout() const { return overallTimeout_; }
    // A transfer slower than `bytesPerSecond` for `seconds` is abandoned.
    void setLowSpeedLimit(long bytesPerSecond, long seconds);

    // Requests sent whose answer has not been handed to the main thread.
    std::size_t pendingRequestCount() const;

private:
    struct Job {
        HttpRequest* request = nullptr;
        std::string url;
        bool post = false;
        std::string body;
        std::vector<std::string> headers;
        double connectTimeout = 0;
        double overallTimeout = 0;
        long lowSpeedBytes = 0;
        long lowSpeedSeconds = 0;
    };
    struct Result;

    HttpClient();
    ~HttpClient();
    void workerLoop();
    Result perform(const Job& job);
    void deliver(const Job& job, Result result);

    double connectTimeout_ = 10;
    double overallTimeout_ = 30;
    long lowSpeedBytes_ = 1;
    long lowSpeedSeconds_ = 30;
    unsigned long generation_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    HttpRequest* inFlight_ = nullptr;
    bool stopping_ = false;
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace orv
