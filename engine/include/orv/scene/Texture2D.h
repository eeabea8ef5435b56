#pragma once

#include <string>

#include "orv/base/Geometry.h"
#include "orv/base/Ref.h"

namespace orv {

// An image the renderer can draw from. Headless, it is a name and a size;
// the desktop renderer loads the pixels behind the name when it first draws.
class Texture2D : public Ref {
public:
    // Returns an autoreleased texture.
    static Texture2D* create(const std::string& path, const Size& pixelSize);
    // Returns an autoreleased stand-in for an image that no file supplied,
    // flagged isPlaceholder(), so a screen with missing art still lays out.
    static Texture2D* createPlaceholder(const std::string& path, const Size& pixelSize);

    const std::string& getPath() const { return path_; }
    const Size& getContentSize() const { return pixelSize_; }
    // Smooth (linear) or crisp (nearest) sampling.
    void setAntiAliasTexParameters() { antiAlias_ = true; }
    void setAliasTexParameters() { antiAlias_ = false; }
    bool isAntiAlias() const { return antiAlias_; }
    // True for the stand-in of an image that no file supplied.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }

private:
    Texture2D(std::string path, const Size& pixelSize)
        : path_(std::move(path)), pixelSize_(pixelSize) {}
    std::string path_;
    Size pixelSize_;
    bool antiAlias_ = true;
    bool placeholder_ = false;
};

}  // namespace orv
