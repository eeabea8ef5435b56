#pragma once

#include <cstddef>
#include <vector>

#include "orv/base/Ref.h"

namespace orv {

// Ordered list of Ref objects. Retains every object it holds and releases it
// when removed or when the array is destroyed. An object may appear more
// than once.
class Array : public Ref {
public:
    // Returns an autoreleased empty array.
    static Array* create();
    // Returns an autoreleased array with room for `capacity` objects.
    static Array* createWithCapacity(std::size_t capacity);
    // Returns an autoreleased copy that retains the same objects.
    static Array* createWithArray(const Array* other);

    ~Array() override;

    std::size_t count() const { return objects_.size(); }
    // Null when the index is out of range (and an assertion failure).
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    // A random element through the play random source; null when empty.
    Ref* randomObject() const;
    bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or npos.
    std::size_t indexOfObject(const Ref* object) const;

    // Retains the object.
    void addObject(Ref* object);
    // Retains every object of `other`.
    void addObjectsFromArray(const Array* other);
    // Retains the object; index may equal count().
    void insertObject(Ref* object, std::size_t index);
    // Releases the first occurrence of the object.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(std::size_t first, std::size_t second);
    // Retains the new object and releases the old one.
    void replaceObjectAtIndex(std::size_t index, Ref* object);
    void reverseObjects();

    std::vector<Ref*>::const_iterator begin() const { return objects_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return objects_.end(); }
    const std::vector<Ref*>& data() const { return objects_; }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    Array() = default;
    std::vector<Ref*> objects_;
};

}  // namespace orv
