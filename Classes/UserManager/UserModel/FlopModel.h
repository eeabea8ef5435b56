#pragma once

#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

// The flop of the game being played: the stock as dealt on the device and
// the extra cards of the extra-cards prop (prop tag 3).
// Invariants: both card lists always exist and hold card kinds as string
// objects ("1" .. "14"); the extra cards are empty unless the prop was chosen.
class FlopModel : public orv::Ref {
public:
    // Returns an autoreleased object. The dictionary is not read: the stock
    // comes from the card factory, which must have dealt the level.
    static FlopModel* createFlopModel(orv::Dictionary* dict);
    ~FlopModel() override;

    virtual bool initFlopModel(orv::Dictionary* dict);

    virtual bool getFlopUseAdditionalCardsProps() const { return flopUseAdditionalCardsProps_; }
    virtual void setFlopUseAdditionalCardsProps(bool used) { flopUseAdditionalCardsProps_ = used; }
    virtual orv::Array* getAdditionCardsArray() const { return additionCardsArray_; }
    // Retains the list and releases the previous one.
    virtual void setAdditionCardsArray(orv::Array* cards);
    virtual orv::Array* getFlopInitCardsArray() const { return flopInitCardsArray_; }
    // Retains the list and releases the previous one.
    virtual void setFlopInitCardsArray(orv::Array* cards);

    int getFlopInitCardCount() const;
    // Recomputes the prop flag and draws the extra cards afresh from the
    // current game record's props info.
    void updatePropsRelative();

protected:
    FlopModel() = default;

private:
    bool flopUseAdditionalCardsProps_ = false;
    orv::Array* additionCardsArray_ = nullptr;
    orv::Array* flopInitCardsArray_ = nullptr;
};
