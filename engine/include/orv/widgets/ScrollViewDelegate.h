#pragma once

namespace orv {

class ScrollView;

// Told about a scroll view's movement. Both operations do nothing unless
// overridden.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset: each drag step, each frame of
    // an animated offset and every setContentOffset call.
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

}  // namespace orv
