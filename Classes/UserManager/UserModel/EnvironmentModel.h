#pragma once

#include "orv/base/Ref.h"

namespace orv {
class Dictionary;
}

// The scenery of a level, from the card-data reply's "EnvironmentObject".
class EnvironmentModel : public orv::Ref {
public:
    // Returns an autoreleased object; a null dictionary gives zeros.
    static EnvironmentModel* createEnvironmentModel(orv::Dictionary* dict);

    virtual bool initEnvironmentModel(orv::Dictionary* dict);

    virtual int getEnvironmentScreenMoveCount() const { return environmentScreenMoveCount_; }
    virtual void setEnvironmentScreenMoveCount(int count) { environmentScreenMoveCount_ = count; }
    virtual int getEnvironmentType() const { return environmentType_; }
    virtual void setEnvironmentType(int type) { environmentType_ = type; }

protected:
    EnvironmentModel() = default;

private:
    int environmentScreenMoveCount_ = 0;
    int environmentType_ = 0;
};
