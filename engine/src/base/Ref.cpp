/*
 * Intrusive reference counting: the release that brings the count to zero deletes the object, and
 * a global tally follows constructions and destructions.
 */
#include "orv/base/Ref.h"

#include <atomic>

#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"

namespace orv {

namespace {
std::atomic<long> liveObjects{0};
}

Ref::Ref() {
    ++liveObjects;
}

Ref::~Ref() {
    --liveObjects;
}

void Ref::retain() {
    ORV_ASSERT(referenceCount_ > 0, "retaining an object that was already destroyed");
    ++referenceCount_;
}

void Ref::release() {
    ORV_ASSERT(referenceCount_ > 0, "releasing an object more often than it was retained");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    // No retain here: the pool takes over one of the caller's references.
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

long Ref::liveObjectCount() {
    return liveObjects.load();
}

}  // namespace orv
