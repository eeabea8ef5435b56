/*
 * Builds the record of win rewards from a reply dictionary: each of four keys yields a list, which
 * a setter retains in its field. The entries stay as received, and one is turned into a number
 * only when the coin count is asked for. The destructor gives back what the setters retained.
 */
#include "UserManager/UserModel/TaskWinBonusModel.h"

#include <new>

#include "UserManager/UserModel/RecordSupport.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"

using orv::Array;
using orv::Dictionary;
using record_support::replaceRetained;

namespace {

// The reply's own array, or an empty one when the key is missing.
Array* listFor(Dictionary* dict, const char* key) {
    Array* list = dict ? dict->arrayForKey(key) : nullptr;
    return list ? list : Array::create();
}

}  // namespace

TaskWinBonusModel* TaskWinBonusModel::createTaskWinBonusModel(Dictionary* dict) {
    return orv::createAutoreleased(new (std::nothrow) TaskWinBonusModel(),
                                   &TaskWinBonusModel::initTaskWinBonusModel, dict);
}

TaskWinBonusModel::~TaskWinBonusModel() {
    ORV_SAFE_RELEASE(bonusTagArray_);
    ORV_SAFE_RELEASE(bonusNameArray_);
    ORV_SAFE_RELEASE(bonusCountArray_);
    ORV_SAFE_RELEASE(bonusFileNameArray_);
}

bool TaskWinBonusModel::initTaskWinBonusModel(Dictionary* dict) {
    // The setters retain the reply's own arrays, so the lists outlive the dictionary but stay
    // shared with it. A null dictionary still succeeds, with four empty lists.
    setBonusTagArray(listFor(dict, "BonusTag"));
    setBonusNameArray(listFor(dict, "BonusName"));
    setBonusCountArray(listFor(dict, "BonusCount"));
    setBonusFileNameArray(listFor(dict, "BonusFileName"));
    return true;
}

void TaskWinBonusModel::setBonusTagArray(Array* list) {
    replaceRetained(bonusTagArray_, list);
}
void TaskWinBonusModel::setBonusNameArray(Array* list) {
    replaceRetained(bonusNameArray_, list);
}
void TaskWinBonusModel::setBonusCountArray(Array* list) {
    replaceRetained(bonusCountArray_, list);
}
void TaskWinBonusModel::setBonusFileNameArray(Array* list) {
    replaceRetained(bonusFileNameArray_, list);
}

int TaskWinBonusModel::getTaskWinCoinCount() const {
    if (!bonusCountArray_ || bonusCountArray_->count() == 0)
        return 0;
    // Entries are not type-checked on arrival, so a first entry that is not a string counts as 0.
    // With "50" and "3" the result is 50.
    auto* first = dynamic_cast<orv::String*>(bonusCountArray_->objectAtIndex(0));
    return first ? first->intValue() : 0;
}
