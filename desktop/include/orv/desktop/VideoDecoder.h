#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv {

// Decodes the pictures of a video file (".mp4" and whatever else the
// system's FFmpeg libraries read) to RGBA at the time its caller asks for:
// the frame loop moves the time on, so playback follows the game's clock and
// a test that steps time sees the same frames every run.
// Invariants:
// - picture() is the last frame whose time is at or before the time asked
//   for (the first frame before any), width() x height() RGBA pixels, rows
//   top to bottom; it is empty until a frame was decoded.
// - Time never goes back: advanceTo() with an earlier time keeps the
//   picture.
// - A file that cannot be opened, has no video stream or whose first frame
//   cannot be decoded fails open() with the reason in lastError().
// Not thread-safe: one thread drives a decoder.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens `path` and decodes its first frame.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    const std::string& lastError() const { return error_; }

    int width() const;
    int height() const;
    // The length the file states, in seconds (0 when it states none).
    double duration() const;

    // Decodes on to `seconds` from the start. False once the video is over:
    // every frame was shown and `seconds` passed the last one's end.
    bool advanceTo(double seconds);
    bool isFinished() const;
    const std::vector<std::uint8_t>& picture() const;
    // The time of the frame picture() shows, and how many frames were
    // decoded so far.
    double pictureTime() const;
    int framesDecoded() const;

    // The whole sound track of `path` as interleaved signed 16-bit samples
    // at `rate` Hz with `channels` channels. False (with the reason) when
    // the file has no sound or it cannot be decoded.
    static bool decodeSound(const std::string& path, int rate, int channels,
                            std::vector<std::int16_t>* samples, std::string* error);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::string error_;
};

}  // namespace orv
