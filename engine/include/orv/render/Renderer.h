#pragma once

namespace orv {

// What the frame loop draws through. The core only walks the visible tree;
// a desktop renderer, a recording renderer for tests or nothing at all sits
// behind this interface. Every drawing call has an empty default, so a
// renderer implements what it can show.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}
};

}  // namespace orv
