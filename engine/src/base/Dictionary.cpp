/*
 * A string-keyed map of retained Ref values that also remembers the order in which keys were first
 * stored. values_ holds the references and order_ the keys, and both must change together so that
 * each key stands once in each. The scalar and text getters go through valueForKey, which puts a
 * shared String in place of a missing one so that they need no null check.
 */
#include "orv/base/Dictionary.h"

#include <algorithm>
#include <new>

#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"

namespace orv {

namespace {

// Shared empty text for absent keys; never released. Made before main so
// that live-object baselines taken in tests already include it.
String* makeEmptyString() {
    String* empty = String::create("");
    // This reference outlasts the release that the autorelease pool will make.
    empty->retain();
    return empty;
}
const String* const sharedEmptyString = makeEmptyString();

const String* emptyString() {
    return sharedEmptyString;
}

}  // namespace

Dictionary* Dictionary::create() {
    return createAutoreleased(new (std::nothrow) Dictionary());
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
    Dictionary* dictionary = create();
    if (dictionary && other) {
        // Walking order_ rather than the sorted map carries the insertion order over. The copy is
        // shallow: both dictionaries hold the same value objects.
        for (const std::string& key : other->order_) {
            dictionary->setObject(other->objectForKey(key), key);
        }
    }
    return dictionary;
}

Dictionary::~Dictionary() {
    removeAllObjects();
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second;
}

const String* Dictionary::valueForKey(const std::string& key) const {
    // The cast gives null for an absent key and also for a value of another type, so both get the
    // fallback.
    const auto* text = dynamic_cast<const String*>(objectForKey(key));
    return text ? text : emptyString();
}

int Dictionary::intForKey(const std::string& key) const {
    return valueForKey(key)->intValue();
}

float Dictionary::floatForKey(const std::string& key) const {
    return valueForKey(key)->floatValue();
}

bool Dictionary::boolForKey(const std::string& key) const {
    return valueForKey(key)->boolValue();
}

const std::string& Dictionary::stringForKey(const std::string& key) const {
    return valueForKey(key)->getString();
}

Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(const std::string& key) const {
    return dynamic_cast<Array*>(objectForKey(key));
}

void Dictionary::setObject(Ref* value, const std::string& key) {
    if (!ORV_CHECK(value != nullptr, "storing a null value in a dictionary"))
        return;
    // Retained before the old value is released, so storing the same object under its key again
    // cannot destroy it.
    value->retain();
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, value);
        order_.push_back(key);
        return;
    }
    Ref* old = it->second;
    // A replaced value keeps its key's place in order_; a key that was removed and stored again
    // goes to the end.
    it->second = value;
    old->release();
}

void Dictionary::setString(const std::string& value, const std::string& key) {
    setObject(String::create(value), key);
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end())
        return;
    Ref* old = it->second;
    values_.erase(it);
    // The key is sure to be found, because setObject adds it to both containers together.
    order_.erase(std::find(order_.begin(), order_.end(), key));
    old->release();
}

void Dictionary::removeAllObjects() {
    std::map<std::string, Ref*> values;
    // Both containers are emptied before the first release, so a destructor that reads this
    // dictionary finds nothing stale.
    values.swap(values_);
    order_.clear();
    for (auto& entry : values)
        entry.second->release();
}

Array* Dictionary::allKeysArray() const {
    Array* keys = Array::createWithCapacity(order_.size());
    for (const std::string& key : order_)
        keys->addObject(String::create(key));
    return keys;
}

}  // namespace orv
