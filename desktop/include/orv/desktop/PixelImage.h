#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orv/base/Color.h"

namespace orv {

// A captured frame: opaque ARGB pixels, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return pixels.empty(); }
    // Outside the picture reads transparent black.
    Color4B at(int x, int y) const;
    // False when the file cannot be written.
    bool savePng(const std::string& path) const;
    // Reads a PNG (or any picture SDL_image reads); empty on failure.
    static PixelImage load(const std::string& path);
};

}  // namespace orv
