#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "orv/base/Ref.h"

namespace orv {

class HttpClient;
class HttpResponse;

// One HTTP exchange to make: URL, method, body, extra headers, a tag that
// travels to the response, and the callback that hears the answer.
// HttpClient::send() copies what it sends, so changing the request after
// sending changes nothing on the wire.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };
    // Runs on the main thread inside Director::mainLoop.
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    // Returns an autoreleased object.
    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, std::size_t length) { data_.assign(data, length); }
    void setRequestData(const std::string& data) { data_ = data; }
    const std::string& getRequestData() const { return data_; }
    // Whole header lines, such as "Content-Type: text/plain".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

private:
    HttpRequest() = default;
    std::string url_;
    Type type_ = Type::GET;
    std::string data_;
    std::vector<std::string> headers_;
    std::string tag_;
    ResponseCallback callback_;
};

}  // namespace orv
