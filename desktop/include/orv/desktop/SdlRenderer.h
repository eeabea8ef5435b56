#pragma once

#include <cstddef>
#include <memory>

#include "orv/base/Color.h"
#include "orv/render/Renderer.h"

struct SDL_Renderer;

namespace orv {

// Draws the frame's drawing calls into an SDL renderer: a window's, or a
// software renderer on a surface for screenshots and tests. The design area
// (the director's viewport) is scaled into the renderer's output; what lies
// outside it is border.
// Invariants:
// - beginFrame() makes the director's frame size the renderer's output size,
//   so the viewport, touches and pixels always agree.
// - Nothing is drawn outside the viewport; pushClip cuts further inside it.
// - A frame begun inside a changed area draws nothing outside that area.
// - Pictures are loaded once per path, on first use; a path that does not
//   load (a missing file, a ".pvr.ccz" page) draws as a framed grey box.
// Does not retain the SDL renderer: it must outlive this object.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* target);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getTarget() const;
    // Outside the design area (black by default).
    void setBorderColor(const Color3B& color);
    const Color3B& getBorderColor() const;
    // The design area before anything is drawn (black by default).
    void setClearColor(const Color3B& color);

    void beginFrame() override;
    // On a software target, which keeps its pixels between frames, only
    // the output pixels the changed area covers are cleared and drawn again
    // (the rest stays as the last frame left it), unless the output, the
    // viewport, the colours or the pictures changed since, or most of the
    // output changed. Other targets draw the whole frame.
    void beginFrameInside(const Rect& changed) override;
    // Leaves the picture in the target; the window presents it.
    void endFrame() override;
    // The output pixels the last frame drew (origin top left): all of them,
    // or the changed part; empty when the change lay outside the output.
    Rect lastFramePixels() const;

    void drawSprite(const SpriteDraw& draw) override;
    void drawColorRect(const ColorRectDraw& draw) override;
    void drawLabel(const LabelDraw& draw) override;
    void drawGlyphRun(const GlyphRunDraw& draw) override;
    void drawNineSlice(const NineSliceDraw& draw) override;
    void drawProgress(const ProgressDraw& draw) override;
    void drawParticles(const ParticlesDraw& draw) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    // Forgets the loaded pictures and rendered texts (after new art arrived).
    void purgeCaches();
    // On a software target, whether sprites tilted by whole degrees are
    // drawn from copies turned once (the default) or turned on every blit.
    void keepTurnedCopies(bool keep);
    // Geometry submissions of the last finished frame.
    std::size_t drawCallsLastFrame() const;
    // False when no font with Chinese glyphs could be opened; labels are then
    // left out.
    bool hasLabelFont() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orv
