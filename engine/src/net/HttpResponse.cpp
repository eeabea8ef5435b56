/*
 * Builds the response to one transfer, holding a reference to its request until the response is
 * destroyed.
 */
#include "orv/net/HttpResponse.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/net/HttpRequest.h"

namespace orv {

HttpResponse* HttpResponse::create(HttpRequest* request, bool succeeded, long responseCode,
                                   std::string body, std::string errorText) {
    return createAutoreleased(new (std::nothrow) HttpResponse(), [&](HttpResponse* response) {
        response->request_ = request;
        // Balances the release in the destructor.
        ORV_SAFE_RETAIN(request);
        response->succeeded_ = succeeded;
        response->responseCode_ = responseCode;
        response->body_ = std::move(body);
        response->errorText_ = std::move(errorText);
        return true;
    });
}

HttpResponse::~HttpResponse() {
    ORV_SAFE_RELEASE(request_);
}

const std::string& HttpResponse::getTag() const {
    // A static string, because the method returns a reference that must outlive the call when
    // there is no request.
    static const std::string none;
    return request_ ? request_->getTag() : none;
}

}  // namespace orv
