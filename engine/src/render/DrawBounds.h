#pragma once

#include "orv/base/Geometry.h"
#include "orv/render/DrawCommands.h"

namespace orv {

// Where a drawing call can put pixels, in world space, for redrawing only
// what changed. Each answers false when it cannot tell: the caller then
// redraws everything. An empty rectangle means the call draws nothing.
// Invariant: a call's pixels never fall outside its bounds (the renderer's
// own rounding aside, which the renderer allows for).
bool boundsOf(const SpriteDraw& draw, Rect* bounds);
bool boundsOf(const ColorRectDraw& draw, Rect* bounds);
// The text is laid out by the renderer with its font: unknown here.
bool boundsOf(const LabelDraw& draw, Rect* bounds);
bool boundsOf(const GlyphRunDraw& draw, Rect* bounds);
bool boundsOf(const NineSliceDraw& draw, Rect* bounds);
bool boundsOf(const ProgressDraw& draw, Rect* bounds);
bool boundsOf(const ParticlesDraw& draw, Rect* bounds);

// The smallest rectangle holding both; an empty one adds nothing.
Rect unionOf(const Rect& a, const Rect& b);

}  // namespace orv
