/*
 * Copies lists out of dictionaries and swaps them into retained slots, with an empty array
 * standing in for a missing one.
 */
#include "UserManager/UserModel/RecordLists.h"

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"

orv::Array* recordListForKey(const orv::Dictionary* dict, const std::string& key) {
    orv::Array* arrived = dict ? dict->arrayForKey(key) : nullptr;
    return arrived ? orv::Array::createWithArray(arrived) : orv::Array::create();
}

void replaceRecordList(orv::Array*& slot, orv::Array* array) {
    if (!array)
        array = orv::Array::create();
    // Retaining first keeps the array alive when the slot already holds it.
    array->retain();
    if (slot)
        slot->release();
    slot = array;
}
