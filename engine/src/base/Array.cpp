/*
 * An ordered list of Ref pointers in which each slot owns one reference, taken when an object goes
 * in and given up when it leaves. Objects are compared by pointer, and the same object may fill
 * several slots. Null objects and bad indexes go through ORV_CHECK and leave the list unchanged.
 */
#include "orv/base/Array.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/platform/Random.h"

namespace orv {

Array* Array::create() {
    return createAutoreleased(new (std::nothrow) Array());
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* array = create();
    if (array)
        array->objects_.reserve(capacity);
    return array;
}

Array* Array::createWithArray(const Array* other) {
    Array* array = create();
    if (array && other)
        array->addObjectsFromArray(other);
    return array;
}

Array::~Array() {
    removeAllObjects();
}

Ref* Array::objectAtIndex(std::size_t index) const {
    if (!ORV_CHECK(index < objects_.size(), "array index out of range"))
        return nullptr;
    return objects_[index];
}

Ref* Array::randomObject() const {
    if (objects_.empty())
        return nullptr;
    // The remainder maps the random number to a valid index: 17 with 5 objects gives 2. The empty
    // check above also prevents a division by zero.
    return objects_[random::arc4random() % objects_.size()];
}

bool Array::containsObject(const Ref* object) const {
    return indexOfObject(object) != npos;
}

std::size_t Array::indexOfObject(const Ref* object) const {
    // Compares addresses, not contents, and finds the first slot when an object is stored twice.
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? npos : static_cast<std::size_t>(it - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!ORV_CHECK(object != nullptr, "adding a null object to an array"))
        return;
    object->retain();
    objects_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other)
        return;
    // Copy first: `other` may be this array.
    std::vector<Ref*> items = other->objects_;
    for (Ref* object : items)
        addObject(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!ORV_CHECK(object != nullptr, "inserting a null object into an array"))
        return;
    // An index equal to the size is allowed and appends.
    if (!ORV_CHECK(index <= objects_.size(), "array insert index out of range"))
        return;
    object->retain();
    objects_.insert(objects_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void Array::removeObject(Ref* object) {
    std::size_t index = indexOfObject(object);
    // Only the first occurrence goes; further copies keep their slots and references.
    if (index != npos)
        removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (!ORV_CHECK(index < objects_.size(), "array remove index out of range"))
        return;
    Ref* object = objects_[index];
    // The slot is erased before the release, since releasing may run a destructor that looks at
    // this array.
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

void Array::removeLastObject() {
    if (!objects_.empty())
        removeObjectAtIndex(objects_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> items;
    // After the swap the array is already empty when the first destructor runs, so no released
    // pointer can be reached through it.
    items.swap(objects_);
    for (Ref* object : items)
        object->release();
}

void Array::exchangeObjectAtIndex(std::size_t first, std::size_t second) {
    if (!ORV_CHECK(first < objects_.size() && second < objects_.size(),
                   "array exchange index out of range"))
        return;
    std::swap(objects_[first], objects_[second]);
}

void Array::replaceObjectAtIndex(std::size_t index, Ref* object) {
    if (!ORV_CHECK(index < objects_.size(), "array replace index out of range"))
        return;
    if (!ORV_CHECK(object != nullptr, "replacing with a null object"))
        return;
    // Retaining first matters when the new object is the one already in the slot: releasing first
    // could destroy it.
    object->retain();
    Ref* old = objects_[index];
    objects_[index] = object;
    old->release();
}

void Array::reverseObjects() {
    std::reverse(objects_.begin(), objects_.end());
}

}  // namespace orv
