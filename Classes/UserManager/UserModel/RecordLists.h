#pragma once

#include <string>

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

// A new array holding the elements of the array under `key`, or an empty one
// when the key is missing or holds something else. Returns an autoreleased
// object.
orv::Array* recordListForKey(const orv::Dictionary* dict, const std::string& key);

// Stores `array` (an empty array when null) in `slot`, retaining the new one
// and releasing the old.
void replaceRecordList(orv::Array*& slot, orv::Array* array);
