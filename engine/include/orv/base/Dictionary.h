#pragma once

#include <map>
#include <string>
#include <vector>

#include "orv/base/Ref.h"

namespace orv {

class Array;
class String;

// String-keyed map of Ref objects. Retains every value it holds and releases
// it when replaced, removed or when the dictionary is destroyed. Keys iterate
// in insertion order, which is the order a property list or a JSON text gave.
class Dictionary : public Ref {
public:
    // Returns an autoreleased empty dictionary.
    static Dictionary* create();
    // Returns an autoreleased shallow copy: same values, retained again.
    static Dictionary* createWithDictionary(const Dictionary* other);

    ~Dictionary() override;

    std::size_t count() const { return order_.size(); }
    // Null when the key is absent.
    Ref* objectForKey(const std::string& key) const;
    // The value as text: its string object, or an empty text when the key is
    // absent or holds something else. Borrowed; never null.
    const String* valueForKey(const std::string& key) const;
    // Typed reads with the string conversions; missing keys read 0 or false.
    int intForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    const std::string& stringForKey(const std::string& key) const;
    // Null unless the key holds a dictionary (array).
    Dictionary* dictionaryForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;

    // Retains the value and releases a replaced one; keeps the key's place.
    void setObject(Ref* value, const std::string& key);
    // Stores a string object.
    void setString(const std::string& value, const std::string& key);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();

    // Keys in insertion order.
    const std::vector<std::string>& allKeys() const { return order_; }
    // Returns an autoreleased array of String objects.
    Array* allKeysArray() const;

private:
    Dictionary() = default;
    std::map<std::string, Ref*> values_;
    std::vector<std::string> order_;
};

}  // namespace orv
