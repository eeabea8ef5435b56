#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "orv/render/Renderer.h"

namespace orv {

// Sits between the director and the renderer that really draws: it keeps the
// calls of a frame and hands them on only when they differ from those of the
// last frame it handed on, so a still picture is drawn once.
// Invariants:
// - A frame reaches the target, between its beginFrame() and endFrame(),
//   when it is the first, when invalidate() was called since the last one, or
//   when any call or any value of a call differs from the last frame passed
//   on (texture paths compared by value, as the target loads them by path).
// - A frame with the calls of the last one handed on, in the same order and
//   under the same clips, whose changed calls all have known bounds, reaches
//   the target through beginFrameInside() with the union of those calls'
//   bounds before and after the change; any other frame through
//   beginFrame(). Labels (their text is measured by the target) and sprites
//   turning about an axis have no known bounds.
// - Pointers in the kept calls are compared, never followed: a node or
//   texture of the last frame may be gone.
// Does not retain the target.
class ChangedFrameFilter : public Renderer {
public:
    explicit ChangedFrameFilter(Renderer* target) : target_(target) {}

    // The next frame reaches the target whatever it holds (an expose, a
    // resize, a renderer setting changed).
    void invalidate() { invalid_ = true; }
    // True when the last endFrame() handed its frame on.
    bool lastFrameDrawn() const { return lastDrawn_; }
    std::size_t framesDrawn() const { return drawn_; }
    std::size_t framesSkipped() const { return skipped_; }

    void beginFrame() override;
    void endFrame() override;

    void drawSprite(const SpriteDraw& draw) override;
    void drawColorRect(const ColorRectDraw& draw) override;
    void drawLabel(const LabelDraw& draw) override;
    void drawGlyphRun(const GlyphRunDraw& draw) override;
    void drawNineSlice(const NineSliceDraw& draw) override;
    void drawProgress(const ProgressDraw& draw) override;
    void drawParticles(const ParticlesDraw& draw) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

private:
    enum class Kind {
        Sprite,
        ColorRect,
        Label,
        GlyphRun,
        NineSlice,
        Progress,
        Particles,
        Push,
        Pop
    };

    // One frame's calls, by kind, with the order they came in.
    struct Frame {
        std::vector<Kind> order;
        std::vector<SpriteDraw> sprites;
        std::vector<ColorRectDraw> rects;
        std::vector<LabelDraw> labels;
        std::vector<GlyphRunDraw> glyphRuns;
        std::vector<NineSliceDraw> nineSlices;
        std::vector<ProgressDraw> progress;
        std::vector<ParticlesDraw> particles;
        std::vector<Rect> clips;
        // The path of every texture drawn, in call order, marked when a
        // stand-in.
        std::vector<std::string> texturePaths;

        void clear();
    };
    enum class Change { None, Inside, Whole };

    // How `now` differs from `before`; for Inside, `area` receives the
    // bounds of every changed call in both frames.
    static Change compare(const Frame& before, const Frame& now, Rect* area);
    void notePath(const Texture2D* texture);
    // Hands the kept frame on; `changed` null for the whole frame.
    void replay(const Rect* changed) const;

    Renderer* target_;
    Frame current_;
    Frame shown_;
    bool invalid_ = true;
    bool lastDrawn_ = false;
    std::size_t drawn_ = 0;
    std::size_t skipped_ = 0;
};

}  // namespace orv
