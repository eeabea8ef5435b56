#include "orv/net/HttpResponse.h"

#include <new>

#include "orv/net/HttpRequest.h"

namespace orv {

HttpResponse* HttpResponse::create(HttpRequest* request, bool succeeded, long responseCode,
                                   std::string body, std::string errorText) {
    auto* response = new (std::nothrow) HttpResponse();
    if (!response)
        return nullptr;
    response->request_ = request;
    ORV_SAFE_RETAIN(request);
    response->succeeded_ = succeeded;
    response->responseCode_ = responseCode;
    response->body_ = std::move(body);
    response->errorText_ = std::move(errorText);
    response->autorelease();
    return response;
}

HttpResponse::~HttpResponse() {
    ORV_SAFE_RELEASE(request_);
}

const std::string& HttpResponse::getTag() const {
    static const std::string none;
    return request_ ? request_->getTag() : none;
}

}  // namespace orv
