#pragma once

#include <vector>

namespace orv {

class Ref;

// Holds the references handed over by Ref::autorelease until the end of the
// frame. Invariant: an object appears once per autorelease call and is
// released once per appearance when the pool is drained.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    // Takes over one reference of the object.
    void addObject(Ref* object);
    // Releases every held reference; objects autoreleased while draining are
    // drained too.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace orv
