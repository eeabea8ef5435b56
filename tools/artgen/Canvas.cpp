/*
 * Draws soft-edged shapes and text into an ARGB surface in memory and saves it as PNG or JPG. A
 * shape passes its bounding box and a signed distance function to fillShape, which turns distance
 * into coverage and leaves the pixel to blend; gradients and text call blend directly, while paste
 * copies pixels without blending. Text uses fonts cached in a FontSet, so a font's settings are
 * shared by its users and have to be put back after a change. SDL_ttf must be initialised before a
 * font is asked for.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace artgen {

Rgba withAlpha(Rgba color, std::uint8_t alpha) {
    color.a = alpha;
    return color;
}

// The hue picks one of six sectors of 60 degrees; `c` is the strongest channel, `x` the middle
// one, and `m` lifts all three to the wanted value. Hue 30 at full saturation and value gives h =
// 0.5, c = 1, x = 0.5, m = 0, so (255, 128, 0). Hues from 360 up wrap round, but a negative hue
// does not fit the sectors.
Rgba fromHsv(float hue, float saturation, float value) {
    const float c = value * saturation;
    const float h = std::fmod(hue, 360.0f) / 60.0f;
    const float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const float m = value - c;
    auto byte = [m](float v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

// Alpha is mixed like the colours. Keep `t` within 0..1: the result is narrowed to a byte without
// clamping.
Rgba mix(Rgba a, Rgba b, float t) {
    auto channel = [t](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// --- fonts ---------------------------------------------------------------------

struct FontSet::Open {
    // Bold is part of the key because the style is set on the font object itself; one object for
    // both would change text drawn in the other style.
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
};

// The fonts are closed here, so the set has to go before TTF_Quit is called.
FontSet::~FontSet() {
    if (!open_)
        return;
    for (auto& entry : open_->fonts)
        TTF_CloseFont(entry.second);
    delete open_;
}

// Sizes below 4 share the font of size 4. A failed open is stored as null as well, so the file is
// not tried again for that size and style. The set keeps ownership of the returned font.
TTF_Font* FontSet::font(int pixelSize, bool bold) {
    if (!open_)
        open_ = new Open();
    pixelSize = std::max(pixelSize, 4);
    auto found = open_->fonts.find({pixelSize, bold});
    if (found != open_->fonts.end())
        return found->second;
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (font && bold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    open_->fonts[{pixelSize, bold}] = font;
    return font;
}

// --- canvas --------------------------------------------------------------------

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    // If this fails the surface stays null: drawing then does nothing and saving returns false.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    clear(Rgba{0, 0, 0, 0});
}

Canvas::~Canvas() {
    SDL_FreeSurface(surface_);
}

void Canvas::clear(Rgba color) {
    if (surface_)
        SDL_FillRect(surface_, nullptr,
                     SDL_MapRGBA(surface_->format, color.r, color.g, color.b, color.a));
}

// Composites source over destination with straight alpha. Colours are weighted by their alpha and
// divided by the resulting one, so an opaque colour at coverage 0.5 on a clear pixel keeps its
// full colour and gets alpha 128, with no dark fringe.
void Canvas::blend(int x, int y, Rgba color, float coverage) {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0)
        return;
    // The pitch is in bytes, so the row is found on a byte pointer before `x` is added in pixels.
    auto* pixel =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch) + x;
    const float sa = color.a / 255.0f * std::min(coverage, 1.0f);
    const float da = ((*pixel >> 24) & 0xff) / 255.0f;
    const float outA = sa + da * (1 - sa);
    if (outA <= 0)
        return;
    // The channels read the old pixel, which is replaced only after all of them are computed.
    auto channel = [&](int shift, std::uint8_t source) {
        const float dc = ((*pixel >> shift) & 0xff) / 255.0f;
        const float out = (source / 255.0f * sa + dc * da * (1 - sa)) / outA;
        return static_cast<Uint32>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255)) << shift;
    };
    *pixel = (static_cast<Uint32>(std::lround(outA * 255)) << 24) | channel(16, color.r) |
             channel(8, color.g) | channel(0, color.b);
}

// `distance` gets the centre of a pixel and returns how far it lies from the edge, negative
// inside. Coverage is 0.5 - d: half on the edge, full from half a pixel inside, none from half a
// pixel outside.
template <typename Distance>
void Canvas::fillShape(float x0, float y0, float x1, float y1, Rgba color, Distance distance) {
    // The box grows by a pixel on each side to leave room for the soft edge, and is then cut to
    // the canvas.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Half a pixel of soft edge keeps small shapes from looking jagged.
            const float d = distance(x + 0.5f, y + 0.5f);
            blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

namespace {

// Measures from an inner rectangle shrunk by `r`, then takes `r` off again, which rounds the
// corners. For a 20x10 rectangle at the origin with r = 2, the point (21, 5) gives qx = 11 - 8 = 3
// and qy = 0 - 3 = -3, so the distance is 3 - 2 = 1. Inside the inner rectangle the nearer side
// decides.
float roundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    const float cx = x + w / 2, cy = y + h / 2;
    const float qx = std::fabs(px - cx) - (w / 2 - r);
    const float qy = std::fabs(py - cy) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

void Canvas::fillRoundedRect(float x, float y, float w, float h, float radius, Rgba color) {
    // Half the shorter side is the largest radius that leaves an inner rectangle; a bigger request
    // gives a pill shape. Width and height must not be negative, or the clamp limits would be
    // reversed.
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    fillShape(x, y, x + w, y + h, color,
              [=](float px, float py) { return roundedRectDistance(px, py, x, y, w, h, r); });
}

void Canvas::strokeRoundedRect(float x, float y, float w, float h, float radius, float width,
                               Rgba color) {
    const float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    fillShape(x, y, x + w, y + h, color, [=](float px, float py) {
        const float d = roundedRectDistance(px, py, x, y, w, h, r);
        // Negative only where `d` lies between -width and 0, so the stroke runs inside the
        // rectangle. With width 3, d = -1 gives -1 (drawn) and d = -5 gives 2 (left out).
        return std::max(d, -d - width);
    });
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba color) {
    if (rx <= 0 || ry <= 0)
        return;
    fillShape(cx - rx, cy - ry, cx + rx, cy + ry, color, [=](float px, float py) {
        // Exact for a circle, approximate otherwise: with radii 10 and 5, a point one pixel past
        // the long end gives (1.1 - 1) * 5 = 0.5, so the edge is softer there.
        const float nx = (px - cx) / rx, ny = (py - cy) / ry;
        return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(rx, ry);
    });
}

void Canvas::fillPolygon(const float* xy, int points, Rgba color) {
    if (points < 3)
        return;
    float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
    for (int i = 1; i < points; ++i) {
        minX = std::min(minX, xy[2 * i]), maxX = std::max(maxX, xy[2 * i]);
        minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
    }
    fillShape(minX, minY, maxX, maxY, color, [=](float px, float py) {
        bool inside = false;
        float nearest = 1e9f;
        // `j` trails `i` and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (int i = 0, j = points - 1; i < points; j = i++) {
            const float xi = xy[2 * i], yi = xy[2 * i + 1];
            const float xj = xy[2 * j], yj = xy[2 * j + 1];
            // Flips `inside` for each edge crossed to the right of the point. Counting an end as
            // above only when strictly greater makes a shared corner count correctly and skips
            // level edges, which would divide by zero.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                inside = !inside;
            // The point is projected onto the edge and held between its ends, giving the nearest
            // spot on the segment.
            const float ex = xj - xi, ey = yj - yi;
            const float t =
                std::clamp(((px - xi) * ex + (py - yi) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            nearest = std::min(nearest, std::hypot(px - (xi + t * ex), py - (yi + t * ey)));
        }
        return inside ? -nearest : nearest;
    });
}

void Canvas::verticalGradient(float x, float y, float w, float h, Rgba top, Rgba bottom) {
    const int y0 = std::max(0, static_cast<int>(y));
    const int y1 = std::min(height_, static_cast<int>(y + h));
    const int x0 = std::max(0, static_cast<int>(x));
    const int x1 = std::min(width_, static_cast<int>(x + w));
    for (int row = y0; row < y1; ++row) {
        // Dividing by h - 1 lets the last row reach `bottom` exactly: with y = 10 and h = 5, rows
        // 10 to 14 get 0, 0.25, 0.5, 0.75 and 1. A height of 1 takes `top`.
        const Rgba color = mix(top, bottom, h > 1 ? (row - y) / (h - 1) : 0);
        for (int column = x0; column < x1; ++column)
            blend(column, row, color, 1);
    }
}

void Canvas::blitText(SDL_Surface* glyphs, float cx, float cy) {
    // The conversion makes the shifts below right for whatever format the glyphs came in. The copy
    // is freed here; `glyphs` stays with the caller.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return;
    const int left = static_cast<int>(std::lround(cx - argb->w / 2.0f));
    const int top = static_cast<int>(std::lround(cy - argb->h / 2.0f));
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const Uint32 p = row[x];
            const Rgba color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
            blend(left + x, top + y, color, 1);
        }
    }
    SDL_FreeSurface(argb);
}

// A `maxWidth` of 0 or less means no limit. Shrinking stops at 6, so very long text can still be
// too wide. Every size tried stays open in the font set.
int Canvas::fittedSize(FontSet& fonts, const std::string& text, int pixelSize, bool bold,
                       float maxWidth, int outline) {
    int size = pixelSize;
    TTF_Font* font = fonts.font(size, bold);
    // Shrink until the text fits the width it was given.
    while (font && maxWidth > 0 && size > 6) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        if (w + 2 * outline <= maxWidth)
            break;
        font = fonts.font(--size, bold);
    }
    return size;
}

void Canvas::text(FontSet& fonts, const std::string& text, float cx, float cy, int pixelSize,
                  Rgba color, bool bold, float maxWidth, int outline, Rgba outlineColor) {
    if (text.empty())
        return;
    const int size = fittedSize(fonts, text, pixelSize, bold, maxWidth, outline);
    TTF_Font* font = fonts.font(size, bold);
    if (!font)
        return;
    // The rim is drawn first and is larger by the outline on each side; both are centred on the
    // same point, so the ink lands in its middle.
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
        SDL_Color shade{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a};
        if (SDL_Surface* rim = TTF_RenderUTF8_Blended(font, text.c_str(), shade)) {
            blitText(rim, cx, cy);
            SDL_FreeSurface(rim);
        }
        // The font is shared through the set, so an outline left on would alter later measuring
        // and drawing.
        TTF_SetFontOutline(font, 0);
    }
    SDL_Color ink{color.r, color.g, color.b, color.a};
    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), ink)) {
        blitText(glyphs, cx, cy);
        SDL_FreeSurface(glyphs);
    }
}

void Canvas::textAt(FontSet& fonts, const std::string& text, float x, float y, int pixelSize,
                    Rgba color, float maxWidth) {
    int size = pixelSize;
    TTF_Font* font = fonts.font(size, false);
    int w = 0, h = 0;
    // Measuring is part of the condition, so `w` and `h` belong to the final size when the loop
    // ends. Unlike in text(), a `maxWidth` of 0 is a real limit here and shrinks the text down to
    // 6.
    while (font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w > maxWidth && size > 6)
        font = fonts.font(--size, false);
    if (font)
        this->text(fonts, text, x + w / 2.0f, y + h / 2.0f, size, color, false);
}

void Canvas::paste(const Canvas& from, int x, int y) {
    if (!surface_ || !from.surface_)
        return;
    // Without this SDL would blend; this way alpha is copied too and clear pixels overwrite what
    // was there.
    SDL_SetSurfaceBlendMode(from.surface_, SDL_BLENDMODE_NONE);
    SDL_Rect target{x, y, from.width_, from.height_};
    SDL_BlitSurface(from.surface_, nullptr, surface_, &target);
}

bool Canvas::savePng(const std::string& path) const {
    return surface_ && IMG_SavePNG(surface_, path.c_str()) == 0;
}

// JPG stores no alpha, so transparency is lost in this form.
bool Canvas::saveJpg(const std::string& path) const {
    return surface_ && IMG_SaveJPG(surface_, path.c_str(), 90) == 0;
}

}  // namespace artgen
