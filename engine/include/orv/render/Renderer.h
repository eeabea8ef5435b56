#pragma once

#include "orv/base/Geometry.h"
#include "orv/render/DrawCommands.h"

namespace orv {

// What the frame loop draws through. The core only walks the visible tree;
// a desktop renderer, a recording renderer for tests or nothing at all sits
// behind this interface. Every drawing call has an empty default, so a
// renderer implements what it can show.
// Invariants:
// - Calls arrive in drawing order: what comes later is drawn over what came
//   before.
// - pushClip and popClip pair up; everything drawn between them is cut to the
//   pushed rectangle and to every rectangle still pushed around it.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    // Begins a frame that differs from the last one this renderer drew only
    // inside `changed` (world space): a renderer that keeps its picture
    // between frames may draw just that part again. The calls that follow
    // are still the whole frame's. By default the whole frame is drawn.
    virtual void beginFrameInside(const Rect& changed) {
        static_cast<void>(changed);
        beginFrame();
    }
    virtual void endFrame() {}

    virtual void drawSprite(const SpriteDraw&) {}
    virtual void drawColorRect(const ColorRectDraw&) {}
    virtual void drawLabel(const LabelDraw&) {}
    virtual void drawGlyphRun(const GlyphRunDraw&) {}
    virtual void drawNineSlice(const NineSliceDraw&) {}
    virtual void drawProgress(const ProgressDraw&) {}
    virtual void drawParticles(const ParticlesDraw&) {}

    // An axis-aligned rectangle in world space (design points).
    virtual void pushClip(const Rect&) {}
    virtual void popClip() {}
};

}  // namespace orv
