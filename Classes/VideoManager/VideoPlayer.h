#pragma once

#include "orv/base/Ref.h"

namespace orv {
class String;
}

class VideoPlayerDelegate;

// Plays one full-screen video at a time through the platform bridge and tells
// its delegate when the video is over.
// Invariants: the is-playing flag is set from the start of a play request
// until the end is reported; a play request while it is set is ignored. The
// bridge keeps the player that asked last as the current one and hands it
// the end report.
class VideoPlayer : public orv::Ref {
public:
    // Returns an autoreleased object.
    static VideoPlayer* create();
    virtual bool init();

    virtual bool getIsPlaying() const { return isPlaying_; }
    virtual void setIsPlaying(bool playing) { isPlaying_ = playing; }
    virtual VideoPlayerDelegate* getDelegate() const { return delegate_; }
    // Does not retain the delegate.
    virtual void setDelegate(VideoPlayerDelegate* delegate) { delegate_ = delegate; }

    // Plays the ".mp4" file `name` (relative to the search paths; must not be
    // null). `first` goes to the platform unchanged; with `second` the
    // platform gets the resolved full path, otherwise `name` as given.
    void playNativeVideo(const orv::String* name, bool first, bool second);
    // Only while playing.
    void videoPause();
    void videoResume();
    // The platform's end report: result 0 played to the end, 2 cancelled by
    // the player at `seconds` (the skip is reported to the server). The
    // delegate, when set, hears videoPlayerPlayFinished() with touch dispatch
    // already on again.
    void videoPlayFinished(int result, float seconds);

    // The platform's result codes.
    static constexpr int kResultEnded = 0;
    static constexpr int kResultCancelled = 2;

protected:
    VideoPlayer() = default;

private:
    bool isPlaying_ = false;
    VideoPlayerDelegate* delegate_ = nullptr;
};
