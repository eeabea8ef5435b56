/*
 * Computes world-space rectangles for draw calls and joins them, so that a caller can limit
 * redrawing to the part that changed. Most shapes are a local rectangle put through the call's
 * transform; labels and sprites turned about an axis are reported as unknown.
 */
#include "DrawBounds.h"

#include <algorithm>

namespace orv {

namespace {

bool isEmpty(const Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
}

// A particle is a square turned by its rotation: half its diagonal reaches
// furthest.
constexpr float kHalfDiagonal = 0.7072f;

}  // namespace

Rect unionOf(const Rect& a, const Rect& b) {
    // Without this, a default rectangle at the origin would stretch the result to (0, 0).
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX());
    const float maxY = std::max(a.getMaxY(), b.getMaxY());
    // (0, 0, 10, 10) joined with (20, 5, 10, 10) gives (0, 0, 30, 15).
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool boundsOf(const SpriteDraw& draw, Rect* bounds) {
    // Turning about an axis, the picture is seen in perspective: its near
    // edge grows past the quad.
    if (draw.axisTurn != 0)
        return false;
    *bounds = draw.transform.apply(draw.quad);
    return true;
}

bool boundsOf(const ColorRectDraw& draw, Rect* bounds) {
    *bounds = draw.transform.apply(Rect(Point(), draw.size));
    return true;
}

bool boundsOf(const LabelDraw&, Rect*) {
    return false;
}

bool boundsOf(const GlyphRunDraw& draw, Rect* bounds) {
    Rect all = draw.transform.apply(Rect(Point(), draw.size));
    // Glyphs may stick out of the run's nominal size, so each target is joined in.
    for (const GlyphRunDraw::Glyph& glyph : draw.glyphs)
        all = unionOf(all, draw.transform.apply(glyph.target));
    *bounds = all;
    return true;
}

bool boundsOf(const NineSliceDraw& draw, Rect* bounds) {
    *bounds = draw.transform.apply(Rect(Point(), draw.size));
    return true;
}

bool boundsOf(const ProgressDraw& draw, Rect* bounds) {
    // Uses the full sprite whatever the percentage, which can only be too large.
    return boundsOf(draw.sprite, bounds);
}

bool boundsOf(const ParticlesDraw& draw, Rect* bounds) {
    Rect all;
    for (const ParticlesDraw::Particle& p : draw.particles) {
        // Size 10 reaches 7.072 from the centre, just over the 7.071 of a corner. Positions are
        // used without a transform.
        const float reach = p.size * kHalfDiagonal;
        all = unionOf(all, Rect(p.position.x - reach, p.position.y - reach, 2 * reach, 2 * reach));
    }
    *bounds = all;
    return true;
}

}  // namespace orv
