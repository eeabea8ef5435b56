#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {

class HttpRequest;

// The answer to one HttpRequest. Succeeded means the transfer completed and
// the server answered with a 2xx status; otherwise the error text says why
// (the transfer's error, or "HTTP status 500"). Retains its request.
class HttpResponse : public Ref {
public:
    // Returns an autoreleased object; retains the request.
    static HttpResponse* create(HttpRequest* request, bool succeeded, long responseCode,
                                std::string body, std::string errorText);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeeded_; }
    // The HTTP status; 0 when no answer came.
    long getResponseCode() const { return responseCode_; }
    const std::string& getResponseData() const { return body_; }
    const std::string& getErrorBuffer() const { return errorText_; }
    // The request's tag.
    const std::string& getTag() const;

private:
    HttpResponse() = default;
    HttpRequest* request_ = nullptr;
    bool succeeded_ = false;
    long responseCode_ = 0;
    std::string body_;
    std::string errorText_;
};

}  // namespace orv
