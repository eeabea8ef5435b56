#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orv/base/Geometry.h"
#include "orv/render/Renderer.h"

namespace orv {

class Node;

// One call a RecordingRenderer saw.
struct DrawRecord {
    enum class Kind {
        Sprite,
        ColorRect,
        Label,
        GlyphRun,
        NineSlice,
        Progress,
        Particles,
        PushClip,
        PopClip,
    };

    Kind kind = Kind::Sprite;
    // The drawing node; null for clip calls. Borrowed: valid while the node
    // lives.
    const Node* node = nullptr;
    // The picture's box in world space: the bounds of the transformed content
    // (the quad for sprites); the pushed rectangle for PushClip.
    Rect worldRect;
    std::uint8_t opacity = 255;
    // Place in the frame's walk, from 0, clip calls included.
    std::size_t order = 0;
    // The cut in force when the call came: the overlap of every rectangle
    // still pushed (the new one included for PushClip).
    bool clipped = false;
    Rect clip;
    std::size_t clipDepth = 0;
    // Texture path (sprites, nine-slices, progress), text (labels), first
    // page (glyph runs) or particle picture.
    std::string detail;
    // Glyphs of a run or live particles; 0 otherwise.
    std::size_t items = 0;
};

// Records every drawing call as a DrawRecord, for tests and the frame
// benchmark. Draws nothing.
// Invariant: records() holds the calls since the last beginFrame() or clear(),
// in the order they came.
class RecordingRenderer : public Renderer {
public:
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

    const std::vector<DrawRecord>& records() const { return records_; }
    std::size_t count(DrawRecord::Kind kind) const;
    // The drawing nodes in order, clip calls left out.
    std::vector<const Node*> drawnNodes() const;
    // The first record of the node, or null.
    const DrawRecord* find(const Node* node) const;
    void clear();
    // Frames begun, and the clips still pushed (0 after a balanced frame).
    std::size_t frameCount() const { return frames_; }
    std::size_t openClips() const { return clips_.size(); }
    // Pops without a push, which a balanced walk never makes.
    std::size_t unbalancedPops() const { return unbalancedPops_; }

private:
    DrawRecord& add(DrawRecord::Kind kind, const Node* node, const Rect& worldRect,
                    std::uint8_t opacity);

    std::vector<DrawRecord> records_;
    std::vector<Rect> clips_;
    std::size_t frames_ = 0;
    std::size_t unbalancedPops_ = 0;
};

}  // namespace orv
