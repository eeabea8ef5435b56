#pragma once

class PropsObjectV2;

// The owner of the props choice panel hears which button ended it.
class PropsObjectV2Delegate {
public:
    virtual ~PropsObjectV2Delegate() = default;
    virtual void propsObjectV2ClickStartCallBack(PropsObjectV2* panel) = 0;
    virtual void propsObjectV2ClickBackCallBack(PropsObjectV2* panel) = 0;
};
