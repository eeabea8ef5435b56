#pragma once

#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

// The rewards shown for winning a level, from "userTaskWinBonus": four
// parallel lists of string objects, kept as they arrived.
// Invariant: the four lists always exist (empty when the key was missing).
class TaskWinBonusModel : public orv::Ref {
public:
    // Returns an autoreleased object; a null dictionary gives empty lists.
    static TaskWinBonusModel* createTaskWinBonusModel(orv::Dictionary* dict);
    ~TaskWinBonusModel() override;

    virtual bool initTaskWinBonusModel(orv::Dictionary* dict);

    virtual orv::Array* getBonusTagArray() const { return bonusTagArray_; }
    // Retains the list and releases the previous one (likewise below).
    virtual void setBonusTagArray(orv::Array* list);
    virtual orv::Array* getBonusNameArray() const { return bonusNameArray_; }
    virtual void setBonusNameArray(orv::Array* list);
    virtual orv::Array* getBonusCountArray() const { return bonusCountArray_; }
    virtual void setBonusCountArray(orv::Array* list);
    virtual orv::Array* getBonusFileNameArray() const { return bonusFileNameArray_; }
    virtual void setBonusFileNameArray(orv::Array* list);

    // The first "BonusCount" entry as an integer; 0 when there is none.
    int getTaskWinCoinCount() const;

protected:
    TaskWinBonusModel() = default;

private:
    orv::Array* bonusTagArray_ = nullptr;
    orv::Array* bonusNameArray_ = nullptr;
    orv::Array* bonusCountArray_ = nullptr;
    orv::Array* bonusFileNameArray_ = nullptr;
};
