/*
 * Draws nothing and instead keeps a list of what was asked for, so that a frame's calls can be
 * counted and looked up afterwards. Each draw or clip call goes through add(), which stamps a
 * record with its position and the clip in force, after which the caller may fill in details such
 * as text or texture path. Records last until the next beginFrame() or clear().
 */
#include "orv/render/RecordingRenderer.h"

#include <algorithm>

#include "orv/scene/Texture2D.h"

namespace orv {

namespace {

// Rectangles that do not meet give a zero size instead of a negative one: x ranges 0 to 10 and 20
// to 30 give a width of max(0, 10 - 20) = 0.
Rect overlap(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

Rect contentBox(const AffineTransform& transform, const Size& size) {
    return transform.apply(Rect(Point(), size));
}

std::string texturePath(const Texture2D* texture) {
    return texture ? texture->getPath() : std::string();
}

}  // namespace

void RecordingRenderer::beginFrame() {
    records_.clear();
    // Drops clips left open by the previous frame, so they cannot affect this one. The count of
    // unbalanced pops is kept across frames.
    clips_.clear();
    ++frames_;
}

void RecordingRenderer::endFrame() {}

// The returned reference points into records_ and holds only until the next add(), which may move
// the storage. Callers finish the record at once.
DrawRecord& RecordingRenderer::add(DrawRecord::Kind kind, const Node* node, const Rect& worldRect,
                                   std::uint8_t opacity) {
    DrawRecord record;
    record.kind = kind;
    record.node = node;
    record.worldRect = worldRect;
    record.opacity = opacity;
    // Read before the record is appended, so the first record of a frame has order 0.
    record.order = records_.size();
    record.clipDepth = clips_.size();
    record.clipped = !clips_.empty();
    if (record.clipped)
        record.clip = clips_.back();
    records_.push_back(record);
    return records_.back();
}

void RecordingRenderer::drawSprite(const SpriteDraw& draw) {
    add(DrawRecord::Kind::Sprite, draw.node, draw.transform.apply(draw.quad), draw.opacity).detail =
        texturePath(draw.texture);
}

void RecordingRenderer::drawColorRect(const ColorRectDraw& draw) {
    // The strongest corner stands for the rectangle's opacity.
    const std::uint8_t opacity =
        std::max({draw.bottomLeft.a, draw.bottomRight.a, draw.topLeft.a, draw.topRight.a});
    add(DrawRecord::Kind::ColorRect, draw.node, contentBox(draw.transform, draw.size), opacity);
}

void RecordingRenderer::drawLabel(const LabelDraw& draw) {
    add(DrawRecord::Kind::Label, draw.node, contentBox(draw.transform, draw.size), draw.opacity)
        .detail = draw.text;
}

void RecordingRenderer::drawGlyphRun(const GlyphRunDraw& draw) {
    DrawRecord& record = add(DrawRecord::Kind::GlyphRun, draw.node,
                             contentBox(draw.transform, draw.size), draw.opacity);
    // Only the first page's name is kept; a run without pages gets an empty one.
    record.detail = draw.pages.empty() ? std::string() : draw.pages.front();
    record.items = draw.glyphs.size();
}

void RecordingRenderer::drawNineSlice(const NineSliceDraw& draw) {
    add(DrawRecord::Kind::NineSlice, draw.node, contentBox(draw.transform, draw.size), draw.opacity)
        .detail = texturePath(draw.texture);
}

void RecordingRenderer::drawProgress(const ProgressDraw& draw) {
    add(DrawRecord::Kind::Progress, draw.node, draw.sprite.transform.apply(draw.sprite.quad),
        draw.sprite.opacity)
        .detail = texturePath(draw.sprite.texture);
}

void RecordingRenderer::drawParticles(const ParticlesDraw& draw) {
    Rect bounds;
    if (!draw.particles.empty()) {
        // Starts from the first particle's centre, and the loop widens it: position 10 with size 4
        // covers 8 to 12. Rotation is not considered, and without particles the bounds stay empty.
        float minX = draw.particles.front().position.x, maxX = minX;
        float minY = draw.particles.front().position.y, maxY = minY;
        for (const ParticlesDraw::Particle& p : draw.particles) {
            minX = std::min(minX, p.position.x - p.size / 2);
            maxX = std::max(maxX, p.position.x + p.size / 2);
            minY = std::min(minY, p.position.y - p.size / 2);
            maxY = std::max(maxY, p.position.y + p.size / 2);
        }
        bounds = Rect(minX, minY, maxX - minX, maxY - minY);
    }
    DrawRecord& record = add(DrawRecord::Kind::Particles, draw.node, bounds, 255);
    record.detail = draw.textureFile;
    record.items = draw.particles.size();
}

void RecordingRenderer::pushClip(const Rect& worldRect) {
    // Nested clips are stored already intersected, so the top of the stack is the effective clip.
    // The clip is pushed before recording: the record's clip is the intersection, while its
    // worldRect is the rectangle as requested.
    clips_.push_back(clips_.empty() ? worldRect : overlap(clips_.back(), worldRect));
    add(DrawRecord::Kind::PushClip, nullptr, worldRect, 255);
}

void RecordingRenderer::popClip() {
    if (clips_.empty()) {
        // A pop without a matching push is counted and leaves the stack alone, since pop_back() on
        // an empty vector is undefined.
        ++unbalancedPops_;
    } else {
        clips_.pop_back();
    }
    // Recorded after the pop, so clipDepth shows the depth that remains.
    add(DrawRecord::Kind::PopClip, nullptr, Rect(), 255);
}

std::size_t RecordingRenderer::count(DrawRecord::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(), [kind](const DrawRecord& r) { return r.kind == kind; }));
}

std::vector<const Node*> RecordingRenderer::drawnNodes() const {
    std::vector<const Node*> nodes;
    for (const DrawRecord& record : records_) {
        // Clip records carry no node and are passed over. A node drawn several times appears once
        // per call, in drawing order.
        if (record.node)
            nodes.push_back(record.node);
    }
    return nodes;
}

// Returns the node's first record of the frame, or null if it was not drawn. The pointer is good
// only until the records next change.
const DrawRecord* RecordingRenderer::find(const Node* node) const {
    for (const DrawRecord& record : records_) {
        if (record.node == node)
            return &record;
    }
    return nullptr;
}

void RecordingRenderer::clear() {
    // Unlike beginFrame(), this does not count a frame.
    records_.clear();
    clips_.clear();
}

}  // namespace orv
