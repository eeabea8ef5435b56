#pragma once

#include "orv/base/Ref.h"

// The clock settings of the game being played: whether the extra-time prop
// (prop tag 0) was chosen, and the time the clock starts from.
// Invariant: the flag follows the current game record's props info once
// updatePropsRelative() has run after the props were chosen.
class TimeModel : public orv::Ref {
public:
    // Returns an autoreleased object.
    static TimeModel* createTimeModel();

    virtual bool initTimeModel();

    virtual bool getUseAdditionalTimeProps() const { return useAdditionalTimeProps_; }
    virtual void setUseAdditionalTimeProps(bool used) { useAdditionalTimeProps_ = used; }

    // Reads the flag from the current game record's props info.
    void updatePropsRelative();
    // The game's time limit ("PlayTime"), plus the extra-time prop's
    // "PropsParam1" when that prop was chosen (and is owned).
    int getInitTime() const;

protected:
    TimeModel() = default;

private:
    bool useAdditionalTimeProps_ = false;
};
