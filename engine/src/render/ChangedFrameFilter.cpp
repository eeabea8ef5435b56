/*
 * Sits in front of another renderer and passes a frame on only when it differs from the last one
 * passed on. Between beginFrame() and endFrame() the draw calls are merely recorded into current_;
 * endFrame() compares that with shown_ and then skips the frame, or swaps the two and replays the
 * recording to the target. A replay covers either the whole screen or just the rectangle holding
 * the changes. A recording keeps one list per kind of call plus the overall order, and both
 * compare() and replay() rebuild each call's place by counting kinds along that order.
 */
#include "orv/render/ChangedFrameFilter.h"

#include <algorithm>

#include "DrawBounds.h"
#include "orv/scene/Texture2D.h"

namespace orv {

namespace {

// Every field of every call takes part: a field left out here is a change
// that would not reach the screen.

bool same(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool same(const Color4F& x, const Color4F& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

bool same(const SpriteDraw& x, const SpriteDraw& y) {
    // Nodes and textures are compared by address only. What a texture shows can change behind the
    // same address, which is why compare() also looks at the noted paths.
    return x.node == y.node && x.texture == y.texture && x.textureRect == y.textureRect &&
           x.rotated == y.rotated && x.quad == y.quad && same(x.transform, y.transform) &&
           x.size == y.size && x.color == y.color && x.opacity == y.opacity && x.flipX == y.flipX &&
           x.flipY == y.flipY && x.blend == y.blend && x.antiAlias == y.antiAlias &&
           x.axisTurn == y.axisTurn && x.axisTilt == y.axisTilt;
}

bool same(const ColorRectDraw& x, const ColorRectDraw& y) {
    return x.node == y.node && same(x.transform, y.transform) && x.size == y.size &&
           x.bottomLeft == y.bottomLeft && x.bottomRight == y.bottomRight &&
           x.topLeft == y.topLeft && x.topRight == y.topRight && x.blend == y.blend;
}

bool same(const LabelDraw& x, const LabelDraw& y) {
    return x.node == y.node && same(x.transform, y.transform) && x.text == y.text &&
           x.fontName == y.fontName && x.fontSize == y.fontSize && x.dimensions == y.dimensions &&
           x.hAlignment == y.hAlignment && x.vAlignment == y.vAlignment && x.size == y.size &&
           x.color == y.color && x.opacity == y.opacity;
}

bool same(const GlyphRunDraw::Glyph& x, const GlyphRunDraw::Glyph& y) {
    return x.cell == y.cell && x.source == y.source && x.page == y.page && x.target == y.target;
}

bool same(const GlyphRunDraw& x, const GlyphRunDraw& y) {
    // std::equal receives both ends of both lists, so runs of different lengths compare as
    // different instead of being read past the end.
    return x.node == y.node && x.source == y.source && same(x.transform, y.transform) &&
           x.pages == y.pages && x.cellSize == y.cellSize && x.size == y.size &&
           x.color == y.color && x.opacity == y.opacity && x.blend == y.blend &&
           std::equal(x.glyphs.begin(), x.glyphs.end(), y.glyphs.begin(), y.glyphs.end(),
                      [](const auto& g, const auto& h) { return same(g, h); });
}

bool same(const NineSliceDraw& x, const NineSliceDraw& y) {
    return x.node == y.node && x.texture == y.texture && x.textureRect == y.textureRect &&
           x.rotated == y.rotated && x.capInsets == y.capInsets && same(x.transform, y.transform) &&
           x.size == y.size && x.color == y.color && x.opacity == y.opacity && x.blend == y.blend;
}

bool same(const ProgressDraw& x, const ProgressDraw& y) {
    return x.node == y.node && same(x.sprite, y.sprite) && x.type == y.type &&
           x.percentage == y.percentage && x.midpoint == y.midpoint &&
           x.barChangeRate == y.barChangeRate && x.reverseDirection == y.reverseDirection;
}

bool same(const ParticlesDraw::Particle& x, const ParticlesDraw::Particle& y) {
    return x.position == y.position && x.size == y.size && x.rotation == y.rotation &&
           same(x.color, y.color);
}

bool same(const ParticlesDraw& x, const ParticlesDraw& y) {
    return x.node == y.node && x.textureFile == y.textureFile && x.blend == y.blend &&
           std::equal(x.particles.begin(), x.particles.end(), y.particles.begin(),
                      y.particles.end(), [](const auto& p, const auto& q) { return same(p, q); });
}

}  // namespace

// The lists are emptied together, since positions in one are derived from the contents of order.
void ChangedFrameFilter::Frame::clear() {
    order.clear();
    sprites.clear();
    rects.clear();
    labels.clear();
    glyphRuns.clear();
    nineSlices.clear();
    progress.clear();
    particles.clear();
    clips.clear();
    texturePaths.clear();
}

// Answers None when nothing differs, Inside when the changes fit a known rectangle, and Whole when
// they cannot be confined. The area is written only for Inside.
ChangedFrameFilter::Change ChangedFrameFilter::compare(const Frame& before, const Frame& now,
                                                       Rect* area) {
    // Equal orders also mean equally long lists in both frames, so the indexing below stays in
    // range. A changed clip can affect every call inside it, hence the full redraw.
    if (before.order != now.order || before.clips != now.clips)
        return Change::Whole;
    bool changed = false;
    Rect all;
    // One call of each frame, at the same place in both: when they differ,
    // both their bounds join the area.
    auto differ = [&](const auto& was, const auto& is, bool samePath) {
        // Returns whether the call can be accounted for, not whether it is equal; false means its
        // bounds are unknown and the whole frame must be drawn.
        if (samePath && same(was, is))
            return true;
        changed = true;
        Rect wasBounds, isBounds;
        if (!boundsOf(was, &wasBounds) || !boundsOf(is, &isBounds))
            return false;
        // The old place must be repainted as well as the new one. A sprite moving from x 0 to x
        // 20, 10 wide and 10 high at y 0, gives an area from 0 to 30.
        all = unionOf(all, unionOf(wasBounds, isBounds));
        return true;
    };
    // One counter per kind, indexed by the enum's value, while path runs across all textured
    // kinds. For Sprite, Label, Progress the calls read sprites[0], labels[0] and progress[0],
    // with paths 0 and 1.
    std::size_t at[9] = {};
    std::size_t path = 0;
    for (Kind kind : now.order) {
        std::size_t& i = at[static_cast<int>(kind)];
        // Sprites, nine-slices and progress timers each noted one path.
        auto samePath = [&] {
            const bool equal = before.texturePaths[path] == now.texturePaths[path];
            ++path;
            return equal;
        };
        bool known = true;
        switch (kind) {
            case Kind::Sprite:
                // samePath() is evaluated as an argument, so path advances even when the calls
                // turn out equal. Skipping it once would pair every later textured call with the
                // wrong path.
                known = differ(before.sprites[i], now.sprites[i], samePath());
                break;
            case Kind::ColorRect:
                known = differ(before.rects[i], now.rects[i], true);
                break;
            case Kind::Label:
                known = differ(before.labels[i], now.labels[i], true);
                break;
            case Kind::GlyphRun:
                known = differ(before.glyphRuns[i], now.glyphRuns[i], true);
                break;
            case Kind::NineSlice:
                known = differ(before.nineSlices[i], now.nineSlices[i], samePath());
                break;
            case Kind::Progress:
                known = differ(before.progress[i], now.progress[i], samePath());
                break;
            case Kind::Particles:
                known = differ(before.particles[i], now.particles[i], true);
                break;
            case Kind::Push:
            case Kind::Pop:
                // Clip rectangles were already found equal above, and a pop carries no data.
                break;
        }
        if (!known)
            return Change::Whole;
        ++i;
    }
    if (!changed)
        return Change::None;
    *area = all;
    return Change::Inside;
}

void ChangedFrameFilter::beginFrame() {
    current_.clear();
}

void ChangedFrameFilter::endFrame() {
    Rect area;
    // While invalid_ is set the comparison is bypassed, so even an identical frame is drawn in
    // full.
    const Change change = invalid_ ? Change::Whole : compare(shown_, current_, &area);
    lastDrawn_ = change != Change::None;
    // On a skip shown_ stays as it is, still matching what was last passed on, and the next
    // beginFrame() discards current_.
    if (!lastDrawn_) {
        ++skipped_;
        return;
    }
    invalid_ = false;
    ++drawn_;
    // Keeps this frame and reuses the old one's storage for the next.
    std::swap(current_, shown_);
    // Without a target the frame still counts as drawn and becomes the one to compare against.
    if (target_)
        replay(change == Change::Inside ? &area : nullptr);
}

// Expects the new frame to be in shown_ already, so endFrame() swaps first. All calls are sent
// even when an area is given, because unchanged pictures overlapping that area have to be painted
// into it again.
void ChangedFrameFilter::replay(const Rect* changed) const {
    if (changed)
        target_->beginFrameInside(*changed);
    else
        target_->beginFrame();
    // The same counting as in compare(): each kind's list is read front to back while order
    // decides which list comes next.
    std::size_t at[9] = {};
    for (Kind kind : shown_.order) {
        std::size_t& i = at[static_cast<int>(kind)];
        switch (kind) {
            case Kind::Sprite:
                target_->drawSprite(shown_.sprites[i]);
                break;
            case Kind::ColorRect:
                target_->drawColorRect(shown_.rects[i]);
                break;
            case Kind::Label:
                target_->drawLabel(shown_.labels[i]);
                break;
            case Kind::GlyphRun:
                target_->drawGlyphRun(shown_.glyphRuns[i]);
                break;
            case Kind::NineSlice:
                target_->drawNineSlice(shown_.nineSlices[i]);
                break;
            case Kind::Progress:
                target_->drawProgress(shown_.progress[i]);
                break;
            case Kind::Particles:
                target_->drawParticles(shown_.particles[i]);
                break;
            case Kind::Push:
                target_->pushClip(shown_.clips[i]);
                break;
            case Kind::Pop:
                target_->popClip();
                break;
        }
        ++i;
    }
    target_->endFrame();
}

// Notes exactly one entry per textured call, an empty one for no texture, so that entries stay in
// step with the calls. The prefix makes "?a.png" differ from "=a.png", so a placeholder being
// replaced by the loaded picture counts as a change.
void ChangedFrameFilter::notePath(const Texture2D* texture) {
    // A stand-in draws nothing where the same path, loaded, draws the picture.
    if (!texture)
        current_.texturePaths.emplace_back();
    else
        current_.texturePaths.push_back((texture->isPlaceholder() ? "?" : "=") +
                                        texture->getPath());
}

void ChangedFrameFilter::drawSprite(const SpriteDraw& draw) {
    current_.order.push_back(Kind::Sprite);
    current_.sprites.push_back(draw);
    // Must be called once for each sprite, in drawing order, because compare() consumes the paths
    // in that order.
    notePath(draw.texture);
}

void ChangedFrameFilter::drawColorRect(const ColorRectDraw& draw) {
    current_.order.push_back(Kind::ColorRect);
    current_.rects.push_back(draw);
}

void ChangedFrameFilter::drawLabel(const LabelDraw& draw) {
    current_.order.push_back(Kind::Label);
    current_.labels.push_back(draw);
}

void ChangedFrameFilter::drawGlyphRun(const GlyphRunDraw& draw) {
    current_.order.push_back(Kind::GlyphRun);
    current_.glyphRuns.push_back(draw);
}

void ChangedFrameFilter::drawNineSlice(const NineSliceDraw& draw) {
    current_.order.push_back(Kind::NineSlice);
    current_.nineSlices.push_back(draw);
    notePath(draw.texture);
}

void ChangedFrameFilter::drawProgress(const ProgressDraw& draw) {
    current_.order.push_back(Kind::Progress);
    current_.progress.push_back(draw);
    // The path comes from the timer's inner sprite, the only texture it draws with.
    notePath(draw.sprite.texture);
}

void ChangedFrameFilter::drawParticles(const ParticlesDraw& draw) {
    current_.order.push_back(Kind::Particles);
    current_.particles.push_back(draw);
}

void ChangedFrameFilter::pushClip(const Rect& worldRect) {
    current_.order.push_back(Kind::Push);
    // Kept as given, without intersecting it with outer clips; nesting is left to the target.
    current_.clips.push_back(worldRect);
}

void ChangedFrameFilter::popClip() {
    // Only the order records a pop. It has no list of its own, so its counter in replay() is never
    // used as an index.
    current_.order.push_back(Kind::Pop);
}

}  // namespace orv
