#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace videogen {

// Writes an MP4 file with one MPEG-4 video stream (YUV 4:2:0 from RGBA
// pictures) and one mono AAC sound stream. Frames and sound are handed in
// order; finish() flushes the encoders and closes the file.
// Invariant: after a failed call the writer stays failed and error() says
// why; nothing more is written.
class Mp4Writer {
public:
    Mp4Writer();
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    bool open(const std::string& path, int width, int height, int framesPerSecond, int sampleRate);
    // A picture of width x height RGBA pixels, rows top to bottom.
    bool writeFrame(const std::uint8_t* rgba);
    // Mono samples in -1..1; any count.
    bool writeSound(const std::vector<float>& samples);
    bool finish();
    const std::string& error() const { return error_; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::string error_;
};

}  // namespace videogen
