#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orv/base/Color.h"
#include "orv/base/Geometry.h"
#include "orv/scene/TextAlignment.h"

namespace orv {

class Node;
class Texture2D;

// What the node kinds hand the renderer from draw(). Each describes one node's
// picture in that node's space with the transform to world space; pointers
// are borrowed for the call. The renderer multiplies colours by the opacity
// (0..255) it is given, which already includes the parents' opacity.
// ChangedFrameFilter compares every field to tell a changed frame: a field
// added here is compared there too.

// One textured quad.
struct SpriteDraw {
    const Node* node = nullptr;
    // Null draws a quad of the colour alone.
    const Texture2D* texture = nullptr;
    // In texture pixels: where the image starts and its upright size. A
    // rotated frame occupies height x width pixels in the texture, turned 90
    // degrees.
    Rect textureRect;
    bool rotated = false;
    // Where the image lands in the node: the content size, or less and moved
    // by the frame's offset when the atlas trimmed the image.
    Rect quad;
    AffineTransform transform;
    // The node's content size.
    Size size;
    Color3B color;
    std::uint8_t opacity = 255;
    bool flipX = false;
    bool flipY = false;
    BlendFunc blend = BlendFunc::premultiplied();
    bool antiAlias = true;
    // The card flip: degrees turned about the vertical axis through the
    // node's centre (0 flat, 90 edge on, 180 seen from behind), and the
    // viewer's tilt in degrees while it turns. Both 0 for a flat sprite.
    float axisTurn = 0;
    float axisTilt = 0;
};

// A filled rectangle from (0, 0) to `size`, colours given per corner so that
// gradients interpolate across it.
struct ColorRectDraw {
    const Node* node = nullptr;
    AffineTransform transform;
    Size size;
    Color4B bottomLeft, bottomRight, topLeft, topRight;
    BlendFunc blend = BlendFunc::normal();
};

// Text in a system font, laid out by the renderer inside `size`.
struct LabelDraw {
    const Node* node = nullptr;
    AffineTransform transform;
    // UTF-8; '\n' breaks lines.
    std::string text;
    std::string fontName;
    float fontSize = 0;
    // The box the caller asked for; zero when the text sets the size.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    // The node's content size, the box the text is aligned in.
    Size size;
    Color3B color;
    std::uint8_t opacity = 255;
};

// Characters cut from a picture: the cells of a character map, or the glyphs
// of a bitmap font.
struct GlyphRunDraw {
    enum class Source { CharacterMap, BitmapFont };
    struct Glyph {
        // Character-map cell, counted left to right and top to bottom in rows
        // of texture width / cell width; -1 for bitmap-font glyphs.
        int cell = -1;
        // Bitmap fonts: the glyph's pixels in its page (origin top left).
        Rect source;
        int page = 0;
        // Where the glyph lands in the node (origin bottom left).
        Rect target;
    };

    const Node* node = nullptr;
    Source source = Source::CharacterMap;
    AffineTransform transform;
    // Picture files as the node was given them (character map) or as the font
    // names its pages, resolved beside the font file (bitmap font).
    std::vector<std::string> pages;
    Size cellSize;
    std::vector<Glyph> glyphs;
    Size size;
    Color3B color;
    std::uint8_t opacity = 255;
    BlendFunc blend = BlendFunc::premultiplied();
};

// An image stretched to `size` while its four corners keep their size.
struct NineSliceDraw {
    const Node* node = nullptr;
    const Texture2D* texture = nullptr;
    Rect textureRect;
    bool rotated = false;
    // The part of the image that stretches, in image points from its top-left
    // corner; the rest are the caps.
    Rect capInsets;
    AffineTransform transform;
    Size size;
    Color3B color;
    std::uint8_t opacity = 255;
    BlendFunc blend = BlendFunc::premultiplied();
};

enum class ProgressTimerType {
    // Sweeps clockwise from twelve o'clock around the midpoint.
    Radial,
    // Grows from the midpoint along the axes the bar change rate enables.
    Bar,
};

// A part of a sprite shown by a progress timer.
struct ProgressDraw {
    const Node* node = nullptr;
    // The wrapped sprite's image, placed in the timer's space.
    SpriteDraw sprite;
    ProgressTimerType type = ProgressTimerType::Radial;
    // 0..100.
    float percentage = 0;
    Point midpoint;
    Point barChangeRate;
    bool reverseDirection = false;
};

// The live particles of one system, in world space.
struct ParticlesDraw {
    struct Particle {
        Point position;
        float size = 0;
        // Degrees, clockwise.
        float rotation = 0;
        Color4F color;
    };

    const Node* node = nullptr;
    // The particle picture as the particle file names it; empty for squares.
    std::string textureFile;
    BlendFunc blend = BlendFunc::additive();
    std::vector<Particle> particles;
};

}  // namespace orv
