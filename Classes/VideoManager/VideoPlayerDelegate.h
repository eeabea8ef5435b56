#pragma once

// Told by a VideoPlayer about its video. The platform reports only the end of
// a video, so videoPlayerPlayBegan() is never called there. Both do nothing
// unless overridden.
class VideoPlayerDelegate {
public:
    virtual ~VideoPlayerDelegate() = default;

    virtual void videoPlayerPlayBegan() {}
    virtual void videoPlayerPlayFinished() {}
};
