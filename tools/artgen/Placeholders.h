#pragma once

#include "ArtList.h"
#include "Canvas.h"

namespace artgen {

// Draws the placeholder of one frame or picture into a canvas of its size:
// card faces with their rank and suit, backs, marks and locks, and for every
// other kind a clean labelled shape. The same entry always gives the same
// pixels.
void paintPlaceholder(const ArtEntry& entry, Canvas& canvas, FontSet& fonts);

// Character maps and bitmap fonts: the glyphs a number label cuts.
void paintCharacterMap(const ArtEntry& entry, Canvas& canvas, FontSet& fonts);

}  // namespace artgen
