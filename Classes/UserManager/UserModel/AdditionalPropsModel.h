#pragma once

#include "orv/base/Ref.h"

namespace orv {
class Dictionary;
}

// One extra prop offered during a game (an element of
// "userAdditionalPropsItem"): what it is, what it costs in diamonds and how
// much it gives.
class AdditionalPropsModel : public orv::Ref {
public:
    // Nothing without a dictionary. Returns an autoreleased object.
    static AdditionalPropsModel* createAdditionalPropsModel(const orv::Dictionary* dict);

    virtual bool initAdditionalPropsModel(const orv::Dictionary* dict);

    virtual int getAdditionalPropsTag() const { return tag_; }
    virtual void setAdditionalPropsTag(int tag) { tag_ = tag; }
    virtual int getAdditionalPropsType() const { return type_; }
    virtual void setAdditionalPropsType(int type) { type_ = type; }
    virtual int getAdditionalPropsNeedDiamond() const { return needDiamond_; }
    virtual void setAdditionalPropsNeedDiamond(int count) { needDiamond_ = count; }
    virtual int getAdditionalPropsContentCount() const { return contentCount_; }
    virtual void setAdditionalPropsContentCount(int count) { contentCount_ = count; }

protected:
    AdditionalPropsModel() = default;

private:
    int tag_ = 0;
    int type_ = 0;
    int needDiamond_ = 0;
    int contentCount_ = 0;
};
