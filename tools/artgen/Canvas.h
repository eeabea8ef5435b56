#pragma once

#include <cstdint>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace artgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Rgba with its alpha replaced.
Rgba withAlpha(Rgba color, std::uint8_t alpha);
// A colour from a hue in degrees, saturation and value in 0..1.
Rgba fromHsv(float hue, float saturation, float value);
Rgba mix(Rgba a, Rgba b, float t);

// The fonts the placeholders write with, one file at every size asked for.
// Invariant: fonts stay open until the set goes.
class FontSet {
public:
    explicit FontSet(std::string path) : path_(std::move(path)) {}
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    // Null when the file cannot be opened at that size.
    TTF_Font* font(int pixelSize, bool bold);

private:
    std::string path_;
    struct Open;
    Open* open_ = nullptr;
};

// A picture being drawn: straight (not premultiplied) alpha, origin at the
// top left. Shapes are drawn with soft edges, composited over what is there.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }

    void clear(Rgba color);
    // Shapes in pixels; the rounded rectangle's corner radius is clamped.
    void fillRoundedRect(float x, float y, float w, float h, float radius, Rgba color);
    void strokeRoundedRect(float x, float y, float w, float h, float radius, float width,
                           Rgba color);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba color);
    void fillPolygon(const float* xy, int points, Rgba color);
    void verticalGradient(float x, float y, float w, float h, Rgba top, Rgba bottom);
    // UTF-8 text centred on (cx, cy), shrunk until it fits `maxWidth`.
    void text(FontSet& fonts, const std::string& text, float cx, float cy, int pixelSize,
              Rgba color, bool bold = true, float maxWidth = 0, int outline = 0,
              Rgba outlineColor = Rgba());
    // The pixel size `text` is drawn at by text(): `pixelSize`, or smaller
    // until it fits `maxWidth`.
    static int fittedSize(FontSet& fonts, const std::string& text, int pixelSize, bool bold,
                          float maxWidth, int outline = 0);
    // UTF-8 text with its top-left corner at (x, y), shrunk until it fits
    // `maxWidth`.
    void textAt(FontSet& fonts, const std::string& text, float x, float y, int pixelSize,
                Rgba color, float maxWidth);
    // Copies another canvas in at (x, y), replacing the pixels.
    void paste(const Canvas& from, int x, int y);

    bool savePng(const std::string& path) const;
    bool saveJpg(const std::string& path) const;

private:
    void blend(int x, int y, Rgba color, float coverage);
    // Coverage of a pixel by a shape given as a signed distance (inside < 0).
    template <typename Distance>
    void fillShape(float x0, float y0, float x1, float y1, Rgba color, Distance distance);
    void blitText(SDL_Surface* glyphs, float cx, float cy);

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace artgen
