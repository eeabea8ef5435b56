#include "orv/net/HttpRequest.h"

#include <new>

namespace orv {

HttpRequest* HttpRequest::create() {
    auto* request = new (std::nothrow) HttpRequest();
    if (request)
        request->autorelease();
    return request;
}

}  // namespace orv
