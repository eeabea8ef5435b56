/*
 * Allocates requests without throwing and passes the result to createAutoreleased().
 */
#include "orv/net/HttpRequest.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"

namespace orv {

HttpRequest* HttpRequest::create() {
    return createAutoreleased(new (std::nothrow) HttpRequest());
}

}  // namespace orv
