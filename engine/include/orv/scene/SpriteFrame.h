#pragma once

#include <string>

#include "orv/base/Geometry.h"
#include "orv/base/Ref.h"

namespace orv {

class Texture2D;

// A rectangle of a texture, as an atlas describes it. Retains its texture.
class SpriteFrame : public Ref {
public:
    // Returns an autoreleased frame. `rect` is in the texture; `rotated`
    // means the atlas stores it turned 90 degrees; `offset` moves the trimmed
    // image inside `originalSize`.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Point& offset = Point(), const Size& originalSize = Size());
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point& getOffset() const { return offset_; }
    // The untrimmed size: what a sprite showing the frame measures.
    const Size& getOriginalSize() const { return originalSize_; }
    // The name it was registered under in the frame cache, if any.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // True for the stand-in frame of a name that no loaded atlas holds.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
    std::string name_;
    bool placeholder_ = false;
};

}  // namespace orv
