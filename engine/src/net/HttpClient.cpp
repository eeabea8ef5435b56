/*
 * Runs HTTP requests one at a time on a single worker thread and brings each answer back to the
 * main thread. send() copies what the transfer needs into a Job, retains the request and queues
 * the job; workerLoop() takes it, perform() does the blocking libcurl transfer, and deliver()
 * posts the outcome through the Director. The mutex covers the queue, the stop flag and the
 * request in flight, while the file-level instance and generation carry no lock and belong to the
 * main thread. The reference taken in send() passes from queue to inFlight_ to Delivery, and
 * whoever holds it last releases it.
 */
#include "orv/net/HttpClient.h"

#include <curl/curl.h>

#include <memory>

#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/net/HttpRequest.h"
#include "orv/net/HttpResponse.h"

namespace orv {

namespace {

HttpClient* instance = nullptr;
// Names the live client; an answer posted by an earlier one is dropped.
unsigned long liveGeneration = 0;
// Incremented before use, so the first client gets generation 1 and the 0 set by destroyInstance()
// matches no client.
unsigned long generationCounter = 0;
std::once_flag curlInitialized;

// libcurl may call this many times per transfer, so each piece is appended. Returning anything
// other than the byte count received would make libcurl fail the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Called by libcurl while a transfer runs; non-zero abandons it.
int checkAbort(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

long milliseconds(double seconds) {
    return static_cast<long>(seconds * 1000.0);
}

// The answer travelling to the main thread. It owns the reference send()
// took, so the request is released even when the Director drops the task.
struct Delivery {
    HttpRequest* request = nullptr;
    unsigned long generation = 0;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    ~Delivery() { ORV_SAFE_RELEASE(request); }
};

}  // namespace

struct HttpClient::Result {
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
};

HttpClient* HttpClient::getInstance() {
    if (!instance) {
        // libcurl's global setup runs once per process, even when the client is destroyed and
        // created again.
        std::call_once(curlInitialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        instance = new HttpClient();
        liveGeneration = instance->generation_;
    }
    return instance;
}

void HttpClient::destroyInstance() {
    if (!instance)
        return;
    HttpClient* old = instance;
    // Both globals are cleared before the delete, which can block on the worker. Answers already
    // posted by the old client then find a different generation and are dropped.
    instance = nullptr;
    liveGeneration = 0;
    delete old;
}

HttpClient::HttpClient() : generation_(++generationCounter) {}

// Stops the worker before touching what it shares. Once join() returns, no other thread uses the
// queue or inFlight_, so both can be released without the lock.
HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        stopping_ = true;
    }
    // Makes checkAbort() return 1, so a running transfer ends early instead of holding up the join
    // until its timeout.
    abort_ = true;
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    for (Job& job : queue_)
        job.request->release();
    ORV_SAFE_RELEASE(inFlight_);
}

void HttpClient::setConnectTimeout(double seconds) {
    if (ORV_CHECK(seconds > 0, "the connect timeout must be positive"))
        connectTimeout_ = seconds;
}

void HttpClient::setOverallTimeout(double seconds) {
    if (ORV_CHECK(seconds > 0, "the overall timeout must be positive"))
        overallTimeout_ = seconds;
}

void HttpClient::setLowSpeedLimit(long bytesPerSecond, long seconds) {
    if (!ORV_CHECK(bytesPerSecond > 0 && seconds > 0, "the low-speed limit must be positive"))
        return;
    lowSpeedBytes_ = bytesPerSecond;
    lowSpeedSeconds_ = seconds;
}

std::size_t HttpClient::pendingRequestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A job leaves the queue and becomes inFlight_ under one lock, so it is counted exactly once
    // until its transfer ends. An answer still waiting for the main thread is not counted.
    return queue_.size() + (inFlight_ ? 1 : 0);
}

void HttpClient::send(HttpRequest* request) {
    if (!ORV_CHECK(request != nullptr, "sending a null request"))
        return;
    // Everything the transfer needs is copied now, so later changes to the request or to the
    // client's timeouts do not affect a job already queued.
    Job job;
    job.request = request;
    job.url = request->getUrl();
    job.post = request->getRequestType() == HttpRequest::Type::POST;
    job.body = request->getRequestData();
    job.headers = request->getHeaders();
    job.connectTimeout = connectTimeout_;
    job.overallTimeout = overallTimeout_;
    job.lowSpeedBytes = lowSpeedBytes_;
    job.lowSpeedSeconds = lowSpeedSeconds_;
    // Taken before the job is queued, because the worker may finish with it at any moment
    // afterwards.
    request->retain();
    // Made here, on the main thread, before the worker ever asks for it.
    Director::getInstance();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(job));
    }
    // The thread starts with the first request. The worker tests the queue before it sleeps, so a
    // job queued before the thread runs is still found.
    if (!worker_.joinable())
        worker_ = std::thread([this] { workerLoop(); });
    wake_.notify_one();
}

// --- worker thread ---------------------------------------------------------------
// The worker never touches a request object: it works on the job's copies and
// leaves every retain and release to the main thread.

void HttpClient::workerLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over queued work: the remaining jobs stay in the queue for the
            // destructor to release.
            if (stopping_)
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
            inFlight_ = job.request;
        }
        // Runs without the lock, so send() and pendingRequestCount() do not wait for the network.
        Result result = perform(job);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Stopping: the destructor releases the request in flight.
            if (stopping_)
                return;
            // Ownership moves on to deliver() here. Had the pointer stayed set, a destructor
            // running now would release the same reference as the Delivery.
            inFlight_ = nullptr;
        }
        deliver(job, std::move(result));
    }
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    // libcurl writes its message here during the transfer, so the buffer has to outlive the
    // handle's use. It starts empty so that a missing message can be recognised below.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& line : job.headers)
        headers = curl_slist_append(headers, line.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // Server-supplied URLs must not reach files or other protocols.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(job.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, milliseconds(job.overallTimeout));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, job.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, job.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // The progress callback is off by default; without this line checkAbort() would never be
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort_);
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (job.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy POSTFIELDS, so
        // job.body must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
    // A transport failure comes first, with libcurl's detailed message if it wrote one. Otherwise
    // the status decides: 204 succeeds, while 404 fails with "HTTP status 404" and still keeps the
    // body received.
    if (code != CURLE_OK) {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else if (result.code < 200 || result.code >= 300) {
        result.error = "HTTP status " + std::to_string(result.code);
    } else {
        result.succeeded = true;
    }
    // The handle only refers to the header list, so the list is freed after the transfer and not
    // before.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

void HttpClient::deliver(const Job& job, Result result) {
    // Shared so that copies of the task refer to one Delivery; copying the struct itself would
    // release the request twice.
    auto delivery = std::make_shared<Delivery>();
    delivery->request = job.request;
    delivery->generation = generation_;
    delivery->succeeded = result.succeeded;
    delivery->code = result.code;
    delivery->body = std::move(result.body);
    delivery->error = std::move(result.error);
    // The task holds the only reference to the delivery, so the request is
    // released on the main thread, after its callback or when dropped.
    Director::getInstance()->postToMainThread([delivery = std::move(delivery)] {
        if (delivery->generation != liveGeneration || !instance)
            return;
        HttpResponse* response =
            HttpResponse::create(delivery->request, delivery->succeeded, delivery->code,
                                 std::move(delivery->body), std::move(delivery->error));
        // A copy: the callback may give its request a new one.
        const HttpRequest::ResponseCallback callback = delivery->request->getResponseCallback();
        if (callback && response)
            callback(instance, response);
    });
}

}  // namespace orv
