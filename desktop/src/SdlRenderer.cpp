#include "orv/desktop/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BlendModes.h"
#include "LabelPainter.h"
#include "RotatedPictures.h"
#include "ScreenMapping.h"
#include "TextureStore.h"
#include "orv/desktop/DesktopResources.h"
#include "orv/director/Director.h"
#include "orv/scene/Texture2D.h"

namespace orv {

// Index
//   shared pieces: colours, the image mapping, the card-flip projection
//   State: the target, caches and the batch being built
//   frame and clipping
//   drawing calls, one section per kind

namespace {

constexpr float kPi = 3.14159265358979f;
// The viewer's distance for the card flip, in node points: the eye of a
// 60-degree field of view over the 320-point design height.
constexpr float kEyeDistance = 277.0f;
// Vertical strips a turning sprite is cut into, so that its picture follows
// the perspective instead of one skewed affine map.
constexpr int kTurnStrips = 8;

std::uint8_t clampByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

SDL_Color vertexColor(const Color3B& color, std::uint8_t opacity) {
    return {color.r, color.g, color.b, opacity};
}

SDL_Color vertexColor(const Color4B& color) {
    return {color.r, color.g, color.b, color.a};
}

SDL_Color vertexColor(const Color4F& color) {
    return {clampByte(color.r * 255), clampByte(color.g * 255), clampByte(color.b * 255),
            clampByte(color.a * 255)};
}

Color3B multiplied(const Color3B& a, const Color3B& b) {
    return {static_cast<std::uint8_t>(a.r * b.r / 255), static_cast<std::uint8_t>(a.g * b.g / 255),
            static_cast<std::uint8_t>(a.b * b.b / 255)};
}

// A picture's upright image inside its texture. Image points count from the
// image's top-left corner; a rotated frame is stored turned a quarter
// clockwise, its top along the right side of the texture rectangle.
struct ImageMapping {
    const TextureStore::Picture* picture = nullptr;
    Rect rect;
    bool rotated = false;

    SDL_FPoint uv(float u, float v) const {
        const float w = static_cast<float>(picture->width);
        const float h = static_cast<float>(picture->height);
        if (!rotated)
            return {(rect.origin.x + u) / w, (rect.origin.y + v) / h};
        return {(rect.origin.x + rect.size.height - v) / w, (rect.origin.y + u) / h};
    }
};

// The card flip: a point of the node turned about the vertical axis through
// the node's centre and seen in perspective by a viewer looking down at the
// tilt angle, so the edge that turns away also rises. At 0 and 180 degrees
// the card lies flat again (mirrored at 180), whatever the tilt.
Point turnedPoint(const Point& p, const Size& size, float turnDegrees, float tiltDegrees) {
    const float cx = size.width / 2, cy = size.height / 2;
    const float dx = p.x - cx, dy = p.y - cy;
    const float turn = turnDegrees * kPi / 180, tilt = tiltDegrees * kPi / 180;
    const float rx = dx * std::cos(turn);
    // Towards the viewer is positive.
    const float rz = -dx * std::sin(turn);
    const float ry = dy + rz * std::sin(tilt);
    const float perspective = kEyeDistance / std::max(kEyeDistance - rz * std::cos(tilt), 1.0f);
    return {cx + rx * perspective, cy + ry * perspective};
}

// Corners of the unit square in drawing order: bottom left, bottom right,
// top right, top left.
const float kUnitCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

struct SdlRenderer::State {
    SDL_Renderer* target;
    TextureStore textures;
    // Made from the store's scaled pixels: declared after it, so it goes first.
    RotatedPictures turned;
    bool keepTurned = true;
    LabelPainter labels;
    ScreenMapping screen;
    SDL_Rect viewport{0, 0, 0, 0};
    // The pixels this frame draws: the whole output, or the part that
    // changed; everything is cut to it.
    SDL_Rect area{0, 0, 0, 0};
    // The viewport cut to the area: the outermost clip.
    SDL_Rect drawable{0, 0, 0, 0};
    // A software target keeps its pixels from one frame to the next, so a
    // frame that changed in a part can redraw just that part over what
    // the last frame left, as long as nothing else about the picture moved.
    bool keepsPicture = false;
    bool pictureKept = false;
    ScreenMapping keptScreen;
    int keptWidth = 0, keptHeight = 0;
    std::vector<SDL_Rect> clips;
    bool clipEmpty = false;
    Color3B border = Color3B::black();
    Color3B clear = Color3B::black();
    std::size_t calls = 0;
    std::size_t lastCalls = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    explicit State(SDL_Renderer* renderer)
        : target(renderer),
          textures(renderer, isSoftware(renderer)),
          turned(renderer),
          labels(renderer, labelFontPath()),
          keepsPicture(isSoftware(renderer)) {}

    static bool isSoftware(SDL_Renderer* renderer) {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }

    void vertex(const SDL_FPoint& at, const SDL_Color& color, const SDL_FPoint& uv) {
        vertices.push_back(SDL_Vertex{at, color, uv});
    }
    // Four corners in kUnitCorners order as two triangles.
    void quad(const SDL_FPoint at[4], const SDL_FPoint uv[4], const SDL_Color& color) {
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i)
            vertex(at[i], color, uv[i]);
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + i);
    }
    void submit(SDL_Texture* texture, SDL_BlendMode mode) {
        if (!vertices.empty() && !clipEmpty) {
            if (texture)
                SDL_SetTextureBlendMode(texture, mode);
            else
                SDL_SetRenderDrawBlendMode(target, mode);
            SDL_RenderGeometry(target, texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()));
            ++calls;
        }
        vertices.clear();
        indices.clear();
    }
    SDL_FPoint toScreen(const AffineTransform& transform, const Point& nodePoint) const {
        return screen.map(transform.apply(nodePoint));
    }
    void applyClip() {
        const SDL_Rect& rect = clips.empty() ? drawable : clips.back();
        clipEmpty = rect.w <= 0 || rect.h <= 0;
        SDL_RenderSetClipRect(target, &rect);
    }
    // Sets the screen mapping and viewport for an output of this size.
    void layOut(int width, int height);
    // Starts a frame that draws `pixels` of the output afresh.
    void start(const SDL_Rect& pixels);
    // The picture behind a texture object; null when it cannot be drawn.
    const TextureStore::Picture* picture(const Texture2D* texture) {
        if (!texture || texture->isPlaceholder())
            return nullptr;
        const TextureStore::Picture& found = textures.picture(texture->getPath());
        return found.texture ? &found : nullptr;
    }
    // One picture rectangle as a copy, the fast way every SDL renderer has
    // (the software one above all): for transforms that only move, scale,
    // mirror and rotate. False when the transform skews, so the caller
    // draws triangles instead.
    bool copy(const TextureStore::Picture& picture, const SDL_Rect& source, const Rect& quad,
              const AffineTransform& transform, bool flipX, bool flipY, const SDL_Color& color,
              SDL_BlendMode mode);
    // `from` of a texture copied pixel for pixel to `at` (the same size),
    // `opaque` (in `from`'s coordinates) being the part opaque throughout.
    void copyPixels(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& at,
                    const SDL_Rect& opaque, const SDL_Color& color, SDL_BlendMode mode);
    // The copy() of a picture at the output's scale turned by whole degrees,
    // drawn from a copy turned beforehand. False when it does not qualify.
    bool copyTurned(const TextureStore::Picture& picture, const SDL_Rect& from,
                    const SDL_FRect& placed, float angle, int flip, const SDL_Color& color,
                    SDL_BlendMode mode);
    // A colour rectangle as filled pixel rows or columns when it is upright
    // and its colours change along one axis at most. False otherwise.
    bool fillUpright(const ColorRectDraw& d, SDL_BlendMode mode);
    void sprite(const SpriteDraw& d, const TextureStore::Picture* picture);
    void missingPicture(const SpriteDraw& d);
    void partOfImage(const SpriteDraw& d, const ImageMapping& image, const float (*unit)[2],
                     int points, bool fan);
};

// --- construction and settings ---------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Renderer* target) : state_(std::make_unique<State>(target)) {}

SdlRenderer::~SdlRenderer() = default;

SDL_Renderer* SdlRenderer::getTarget() const {
    return state_->target;
}

void SdlRenderer::setBorderColor(const Color3B& color) {
    state_->pictureKept = state_->pictureKept && color == state_->border;
    state_->border = color;
}

const Color3B& SdlRenderer::getBorderColor() const {
    return state_->border;
}

void SdlRenderer::setClearColor(const Color3B& color) {
    state_->pictureKept = state_->pictureKept && color == state_->clear;
    state_->clear = color;
}

void SdlRenderer::purgeCaches() {
    state_->pictureKept = false;
    state_->turned.clear();
    state_->textures.clear();
    state_->labels.clear();
}

std::size_t SdlRenderer::drawCallsLastFrame() const {
    return state_->lastCalls;
}

void SdlRenderer::keepTurnedCopies(bool keep) {
    state_->pictureKept = false;
    state_->keepTurned = keep;
    if (!keep)
        state_->turned.clear();
}

bool SdlRenderer::hasLabelFont() const {
    return state_->labels.hasFont();
}

// --- frame and clipping ------------------------------------------------------------

void SdlRenderer::State::layOut(int width, int height) {
    Director* director = Director::getInstance();
    const Size output(static_cast<float>(width), static_cast<float>(height));
    if (width > 0 && height > 0 && director->getFrameSize() != output)
        director->setFrameSize(output);
    const Rect shown = director->getViewport();
    screen = ScreenMapping{shown.origin.x, shown.origin.y, director->getScaleX(),
                           director->getScaleY(), static_cast<float>(height)};
    const Size& design = director->getWinSize();
    viewport = screen.pixelRect(Rect(0, 0, design.width, design.height));
}

void SdlRenderer::State::start(const SDL_Rect& pixels) {
    area = pixels;
    if (!SDL_IntersectRect(&viewport, &area, &drawable))
        drawable = SDL_Rect{0, 0, 0, 0};
    clips.clear();
    calls = 0;
    // The whole output, as it is now: a window just resized may not have
    // told the renderer yet.
    SDL_RenderSetViewport(target, nullptr);
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    if (area.w > 0 && area.h > 0) {
        SDL_SetRenderDrawColor(target, border.r, border.g, border.b, 255);
        SDL_RenderFillRect(target, &area);
    }
    if (drawable.w > 0 && drawable.h > 0) {
        SDL_SetRenderDrawColor(target, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(target, &drawable);
    }
    applyClip();
}

void SdlRenderer::beginFrame() {
    State& s = *state_;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s.target, &width, &height);
    s.layOut(width, height);
    s.start(SDL_Rect{0, 0, width, height});
    s.pictureKept = s.keepsPicture;
    s.keptScreen = s.screen;
    s.keptWidth = width;
    s.keptHeight = height;
}

namespace {

// Pixels the renderer's rounding may move an edge by (sub-pixel spots cut
// to whole pixels, turned copies placed by their cut corner).
constexpr int kChangedMargin = 2;

bool sameMapping(const ScreenMapping& a, const ScreenMapping& b) {
    return a.originX == b.originX && a.originY == b.originY && a.scaleX == b.scaleX &&
           a.scaleY == b.scaleY && a.outputHeight == b.outputHeight;
}

}  // namespace

void SdlRenderer::beginFrameInside(const Rect& changed) {
    State& s = *state_;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(s.target, &width, &height);
    s.layOut(width, height);
    if (!s.pictureKept || width != s.keptWidth || height != s.keptHeight ||
        !sameMapping(s.screen, s.keptScreen)) {
        beginFrame();
        return;
    }
    const SDL_FPoint topLeft = s.screen.map(Point(changed.getMinX(), changed.getMaxY()));
    const SDL_FPoint bottomRight = s.screen.map(Point(changed.getMaxX(), changed.getMinY()));
    const int left = static_cast<int>(std::floor(topLeft.x)) - kChangedMargin;
    const int top = static_cast<int>(std::floor(topLeft.y)) - kChangedMargin;
    const int right = static_cast<int>(std::ceil(bottomRight.x)) + kChangedMargin;
    const int bottom = static_cast<int>(std::ceil(bottomRight.y)) + kChangedMargin;
    const SDL_Rect wanted{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
    const SDL_Rect output{0, 0, width, height};
    SDL_Rect pixels{0, 0, 0, 0};
    if (!SDL_IntersectRect(&wanted, &output, &pixels))
        pixels = SDL_Rect{0, 0, 0, 0};
    // Most of the picture changed: drawn whole, as cheap and simpler.
    if (2 * static_cast<long>(pixels.w) * pixels.h > static_cast<long>(width) * height) {
        beginFrame();
        return;
    }
    s.start(pixels);
}

Rect SdlRenderer::lastFramePixels() const {
    const SDL_Rect& a = state_->area;
    return Rect(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.w),
                static_cast<float>(a.h));
}

void SdlRenderer::endFrame() {
    State& s = *state_;
    s.labels.endFrame();
    s.lastCalls = s.calls;
    s.clips.clear();
    SDL_RenderSetClipRect(s.target, nullptr);
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    State& s = *state_;
    const SDL_Rect wanted = s.screen.pixelRect(worldRect);
    const SDL_Rect& outer = s.clips.empty() ? s.drawable : s.clips.back();
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&wanted, &outer, &cut))
        cut = SDL_Rect{0, 0, 0, 0};
    s.clips.push_back(cut);
    s.applyClip();
}

void SdlRenderer::popClip() {
    State& s = *state_;
    if (!s.clips.empty())
        s.clips.pop_back();
    s.applyClip();
}

// --- fast paths ------------------------------------------------------------------------

namespace {

// The source rectangle in whole texture pixels, or false when the
// rectangle does not sit on whole pixels.
bool wholePixels(const Rect& rect, SDL_Rect* out) {
    const float x = std::round(rect.origin.x), y = std::round(rect.origin.y);
    const float w = std::round(rect.size.width), h = std::round(rect.size.height);
    if (std::fabs(x - rect.origin.x) > 0.01f || std::fabs(y - rect.origin.y) > 0.01f ||
        std::fabs(w - rect.size.width) > 0.01f || std::fabs(h - rect.size.height) > 0.01f ||
        w <= 0 || h <= 0)
        return false;
    *out = SDL_Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                    static_cast<int>(h)};
    return true;
}

// A source rectangle in the picture scaled by the factors, or false when
// its edges do not land on whole pixels there.
bool scaledPixels(const SDL_Rect& source, float scaleX, float scaleY, SDL_Rect* out) {
    return wholePixels(
        Rect(source.x * scaleX, source.y * scaleY, source.w * scaleX, source.h * scaleY), out);
}

}  // namespace

bool SdlRenderer::State::copy(const TextureStore::Picture& picture, const SDL_Rect& source,
                              const Rect& quad, const AffineTransform& t, bool flipX, bool flipY,
                              const SDL_Color& color, SDL_BlendMode mode) {
    const float lengthX = std::hypot(t.a, t.b), lengthY = std::hypot(t.c, t.d);
    if (lengthX <= 0 || lengthY <= 0)
        return true;
    // Skewed: the axes are no longer at right angles.
    if (std::fabs(t.a * t.c + t.b * t.d) > 1e-4f * lengthX * lengthY)
        return false;
    const float angle = -std::atan2(t.b, t.a) * 180 / kPi;
    if (screen.scaleX != screen.scaleY && std::fabs(std::remainder(angle, 90.0f)) > 0.01f)
        return false;
    const bool upright = std::fabs(std::remainder(angle, 360.0f)) < 0.001f;
    // A mirrored transform flips the picture top to bottom before it turns.
    const bool mirrored = t.a * t.d - t.b * t.c < 0;
    const SDL_FPoint centre = toScreen(
        t, Point(quad.origin.x + quad.size.width / 2, quad.origin.y + quad.size.height / 2));
    const float w = quad.size.width * lengthX * screen.scaleX;
    const float h = quad.size.height * lengthY * screen.scaleY;
    const SDL_FRect placed{centre.x - w / 2, centre.y - h / 2, w, h};
    const int flip =
        (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY != mirrored ? SDL_FLIP_VERTICAL : 0);
    if (clipEmpty)
        return true;
    SDL_Texture* texture = picture.texture;
    SDL_Rect from = source;
    // At the output's own scale, the picture scaled once beforehand is
    // copied pixel for pixel (a software target only; null elsewhere).
    SDL_Rect scaledSource;
    if (std::fabs(lengthX - 1) < 1e-4f && std::fabs(lengthY - 1) < 1e-4f &&
        scaledPixels(source, screen.scaleX, screen.scaleY, &scaledSource)) {
        if (SDL_Texture* scaled = textures.scaledTexture(picture, screen.scaleX, screen.scaleY)) {
            texture = scaled;
            from = scaledSource;
            if (!upright && copyTurned(picture, from, placed, angle, flip, color, mode))
                return true;
            const SDL_Rect opaque = textures.opaqueInterior(picture, from);
            // Unflipped, the software renderer cuts the destination to whole
            // pixels towards zero and copies pixel for pixel.
            const SDL_Rect at{static_cast<int>(placed.x), static_cast<int>(placed.y),
                              static_cast<int>(placed.w), static_cast<int>(placed.h)};
            if (upright && flip == 0 && at.w == from.w && at.h == from.h) {
                copyPixels(scaled, from, at, opaque, color, mode);
                return true;
            }
            // Blending a picture opaque throughout only replaces what lies
            // under it: a plain copy.
            if (upright && mode == SDL_BLENDMODE_BLEND && color.a == 255 && opaque.w == from.w &&
                opaque.h == from.h)
                mode = SDL_BLENDMODE_NONE;
        }
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopyExF(target, texture, &from, &placed, upright ? 0.0 : angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++calls;
    return true;
}

void SdlRenderer::State::copyPixels(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& at,
                                    const SDL_Rect& opaque, const SDL_Color& color,
                                    SDL_BlendMode mode) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    auto part = [&](int x, int y, int w, int h, SDL_BlendMode partMode) {
        if (w <= 0 || h <= 0)
            return;
        const SDL_Rect source{from.x + x, from.y + y, w, h};
        const SDL_Rect placed{at.x + x, at.y + y, w, h};
        SDL_SetTextureBlendMode(texture, partMode);
        SDL_RenderCopy(target, texture, &source, &placed);
    };
    // Blending at full opacity only replaces the pixels under an opaque
    // part: that part is copied plainly, many times faster, and only the
    // rim around it blended. Not worth the extra copies for a small part.
    const bool split =
        mode == SDL_BLENDMODE_BLEND && color.a == 255 &&
        2 * static_cast<long>(opaque.w) * opaque.h >= static_cast<long>(from.w) * from.h;
    if (!split) {
        part(0, 0, from.w, from.h, mode);
    } else {
        const int right = opaque.x + opaque.w, bottom = opaque.y + opaque.h;
        part(opaque.x, opaque.y, opaque.w, opaque.h, SDL_BLENDMODE_NONE);
        part(0, 0, from.w, opaque.y, mode);
        part(0, bottom, from.w, from.h - bottom, mode);
        part(0, opaque.y, opaque.x, opaque.h, mode);
        part(right, opaque.y, from.w - right, opaque.h, mode);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++calls;
}

bool SdlRenderer::State::copyTurned(const TextureStore::Picture& picture, const SDL_Rect& from,
                                    const SDL_FRect& placed, float angle, int flip,
                                    const SDL_Color& color, SDL_BlendMode mode) {
    // Whole degrees only (the tilts cards lie at), a destination of the
    // source's own size, and a blend that leaves the copy's transparent
    // corners unseen.
    const float degrees = std::round(angle);
    if (!keepTurned || std::fabs(angle - degrees) > 1e-3f ||
        (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD))
        return false;
    // The software renderer cuts a float destination to whole pixels
    // towards zero before it turns the picture.
    const SDL_Rect cut{static_cast<int>(placed.x), static_cast<int>(placed.y),
                       static_cast<int>(placed.w), static_cast<int>(placed.h)};
    if (std::lround(placed.w) != from.w || std::lround(placed.h) != from.h)
        return false;
    const RotatedPictures::Copy& copy =
        turned.turned(picture.scaledPixels, picture.scaledId, from, screen.scaleX,
                      static_cast<int>(degrees) % 360, flip);
    if (!copy.texture)
        return false;
    const SDL_Rect at{cut.x - copy.offsetX, cut.y - copy.offsetY, copy.width, copy.height};
    copyPixels(copy.texture, SDL_Rect{0, 0, copy.width, copy.height}, at, copy.opaque, color, mode);
    return true;
}

bool SdlRenderer::State::fillUpright(const ColorRectDraw& d, SDL_BlendMode mode) {
    const AffineTransform& t = d.transform;
    if (t.b != 0 || t.c != 0)
        return false;
    const bool sameRows = d.bottomLeft == d.bottomRight && d.topLeft == d.topRight;
    const bool sameColumns = d.bottomLeft == d.topLeft && d.bottomRight == d.topRight;
    if (!sameRows && !sameColumns)
        return false;
    const SDL_FPoint p0 = toScreen(t, Point(0, 0));
    const SDL_FPoint p1 = toScreen(t, Point(d.size.width, d.size.height));
    const float left = std::min(p0.x, p1.x), right = std::max(p0.x, p1.x);
    const float top = std::min(p0.y, p1.y), bottom = std::max(p0.y, p1.y);
    if (clipEmpty || right <= left || bottom <= top)
        return true;
    SDL_SetRenderDrawBlendMode(target, mode);
    auto fill = [&](const Color4B& c, const SDL_FRect& rect) {
        SDL_SetRenderDrawColor(target, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(target, &rect);
    };
    auto lerp = [](const Color4B& from, const Color4B& to, float k) {
        auto channel = [k](std::uint8_t a, std::uint8_t b) { return clampByte(a + (b - a) * k); };
        return Color4B(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
                       channel(from.a, to.a));
    };
    if (sameRows && sameColumns) {
        fill(d.bottomLeft, SDL_FRect{left, top, right - left, bottom - top});
    } else if (sameRows) {
        // One pixel row at a time, from the top (the node's far edge when
        // the transform points y up).
        const bool topIsNodeTop = p1.y < p0.y;
        for (float y = std::floor(top); y < bottom; y += 1) {
            const float row0 = std::max(y, top), row1 = std::min(y + 1, bottom);
            float k = ((row0 + row1) / 2 - top) / (bottom - top);
            if (!topIsNodeTop)
                k = 1 - k;
            fill(lerp(d.topLeft, d.bottomLeft, k),
                 SDL_FRect{left, row0, right - left, row1 - row0});
        }
    } else {
        const bool leftIsNodeLeft = p0.x < p1.x;
        for (float x = std::floor(left); x < right; x += 1) {
            const float col0 = std::max(x, left), col1 = std::min(x + 1, right);
            float k = ((col0 + col1) / 2 - left) / (right - left);
            if (!leftIsNodeLeft)
                k = 1 - k;
            fill(lerp(d.bottomLeft, d.bottomRight, k),
                 SDL_FRect{col0, top, col1 - col0, bottom - top});
        }
    }
    ++calls;
    return true;
}

// --- sprites ---------------------------------------------------------------------------

// The whole image of a sprite, in strips while it turns.
void SdlRenderer::State::sprite(const SpriteDraw& drawn, const TextureStore::Picture* picture) {
    SpriteDraw d = drawn;
    // A card at rest after its flip lies flat again, seen from behind: that
    // is the mirrored picture, drawn as such.
    const float turn = d.axisTurn * kPi / 180;
    if (std::fabs(std::sin(turn)) < 1e-4f) {
        if (std::cos(turn) < 0)
            d.flipX = !d.flipX;
        d.axisTurn = d.axisTilt = 0;
    }
    const bool turning = d.axisTurn != 0;
    SDL_Rect source;
    if (picture && !turning && !d.rotated && wholePixels(d.textureRect, &source) &&
        copy(*picture, source, d.quad, d.transform, d.flipX, d.flipY,
             vertexColor(d.color, d.opacity), toSdlBlendMode(d.blend)))
        return;
    const int strips = turning ? kTurnStrips : 1;
    const SDL_Color color = vertexColor(d.color, d.opacity);
    ImageMapping image{picture, d.textureRect, d.rotated};
    // Columns of vertices shared by neighbouring strips, so no seam opens
    // between them: bottom and top of each column.
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i <= strips; ++i) {
        const float ux = static_cast<float>(i) / strips;
        for (float uy : {0.0f, 1.0f}) {
            Point p(d.quad.origin.x + ux * d.quad.size.width,
                    d.quad.origin.y + uy * d.quad.size.height);
            if (turning)
                p = turnedPoint(p, d.size, d.axisTurn, d.axisTilt);
            SDL_FPoint uv{0, 0};
            if (picture) {
                const float u = (d.flipX ? 1 - ux : ux) * d.textureRect.size.width;
                const float v = (d.flipY ? uy : 1 - uy) * d.textureRect.size.height;
                uv = image.uv(u, v);
            }
            vertex(toScreen(d.transform, p), color, uv);
        }
    }
    for (int i = 0; i < strips; ++i) {
        const int bottomLeft = base + 2 * i, topLeft = bottomLeft + 1;
        const int bottomRight = bottomLeft + 2, topRight = bottomLeft + 3;
        for (int k : {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft})
            indices.push_back(k);
    }
    submit(picture ? picture->texture : nullptr, toSdlBlendMode(d.blend));
}

// A framed grey box where a picture could not be loaded, so a screen with
// missing art still shows where everything is.
void SdlRenderer::State::missingPicture(const SpriteDraw& d) {
    SpriteDraw box = d;
    box.texture = nullptr;
    box.flipX = box.flipY = false;
    box.color = multiplied(d.color, Color3B(150, 150, 165));
    sprite(box, nullptr);
    const float inset = std::min(1.5f, std::min(d.quad.size.width, d.quad.size.height) / 4);
    box.quad = Rect(d.quad.origin.x + inset, d.quad.origin.y + inset, d.quad.size.width - 2 * inset,
                    d.quad.size.height - 2 * inset);
    box.color = multiplied(d.color, Color3B(85, 85, 100));
    sprite(box, nullptr);
}

void SdlRenderer::drawSprite(const SpriteDraw& d) {
    if (d.opacity == 0 || d.quad.size.width <= 0 || d.quad.size.height <= 0)
        return;
    State& s = *state_;
    const TextureStore::Picture* picture = s.picture(d.texture);
    if (d.texture && !picture) {
        s.missingPicture(d);
        return;
    }
    s.sprite(d, picture);
}

// --- colour rectangles ---------------------------------------------------------------

void SdlRenderer::drawColorRect(const ColorRectDraw& d) {
    State& s = *state_;
    if (d.size.width <= 0 || d.size.height <= 0)
        return;
    const Color4B* corners[4] = {&d.bottomLeft, &d.bottomRight, &d.topRight, &d.topLeft};
    if (corners[0]->a == 0 && corners[1]->a == 0 && corners[2]->a == 0 && corners[3]->a == 0)
        return;
    if (s.fillUpright(d, toSdlBlendMode(d.blend)))
        return;
    const int base = static_cast<int>(s.vertices.size());
    for (int k = 0; k < 4; ++k) {
        const Point p(kUnitCorners[k][0] * d.size.width, kUnitCorners[k][1] * d.size.height);
        s.vertex(s.toScreen(d.transform, p), vertexColor(*corners[k]), SDL_FPoint{0, 0});
    }
    for (int i : {0, 1, 2, 0, 2, 3})
        s.indices.push_back(base + i);
    s.submit(nullptr, toSdlBlendMode(d.blend));
}

// --- labels --------------------------------------------------------------------------

void SdlRenderer::drawLabel(const LabelDraw& d) {
    State& s = *state_;
    if (d.text.empty() || d.opacity == 0 || d.fontSize <= 0)
        return;
    // Render at the size the text reaches the screen, so it stays crisp
    // when the label or a parent is scaled.
    const AffineTransform& t = d.transform;
    const float nodeScale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    const float screenScale = std::sqrt(s.screen.scaleX * s.screen.scaleY);
    const int pixelSize =
        static_cast<int>(std::lround(std::min(d.fontSize * nodeScale * screenScale, 400.0f)));
    if (pixelSize < 1)
        return;
    const float pixelsPerPoint = pixelSize / d.fontSize;
    const int wrap = d.dimensions.width > 0
                         ? static_cast<int>(std::lround(d.dimensions.width * pixelsPerPoint))
                         : 0;
    const LabelPainter::Text& text =
        s.labels.text(d.text, d.fontName, pixelSize, wrap, d.hAlignment);
    if (!text.texture)
        return;
    const float width = text.width / pixelsPerPoint, height = text.height / pixelsPerPoint;
    float x = 0, y = 0;
    if (d.hAlignment == TextHAlignment::Center)
        x = (d.size.width - width) / 2;
    else if (d.hAlignment == TextHAlignment::Right)
        x = d.size.width - width;
    if (d.vAlignment == TextVAlignment::Top)
        y = d.size.height - height;
    else if (d.vAlignment == TextVAlignment::Center)
        y = (d.size.height - height) / 2;
    SDL_FPoint at[4], uv[4];
    for (int k = 0; k < 4; ++k) {
        at[k] =
            s.toScreen(t, Point(x + kUnitCorners[k][0] * width, y + kUnitCorners[k][1] * height));
        uv[k] = SDL_FPoint{kUnitCorners[k][0], 1 - kUnitCorners[k][1]};
    }
    s.quad(at, uv, vertexColor(d.color, d.opacity));
    s.submit(text.texture, SDL_BLENDMODE_BLEND);
}

// --- glyph runs ----------------------------------------------------------------------

void SdlRenderer::drawGlyphRun(const GlyphRunDraw& d) {
    State& s = *state_;
    if (d.opacity == 0 || d.glyphs.empty() || d.pages.empty())
        return;
    const SDL_Color color = vertexColor(d.color, d.opacity);
    const SDL_BlendMode mode = toSdlBlendMode(d.blend);
    auto addGlyph = [&](const TextureStore::Picture& page, const Rect& source, const Rect& target) {
        SDL_FPoint at[4], uv[4];
        for (int k = 0; k < 4; ++k) {
            const float ux = kUnitCorners[k][0], uy = kUnitCorners[k][1];
            at[k] = s.toScreen(d.transform, Point(target.origin.x + ux * target.size.width,
                                                  target.origin.y + uy * target.size.height));
            uv[k] = SDL_FPoint{(source.origin.x + ux * source.size.width) / page.width,
                               (source.origin.y + (1 - uy) * source.size.height) / page.height};
        }
        s.quad(at, uv, color);
    };
    if (d.source == GlyphRunDraw::Source::CharacterMap) {
        const TextureStore::Picture& page = s.textures.picture(d.pages.front());
        const int cellWidth = static_cast<int>(d.cellSize.width);
        const int cellHeight = static_cast<int>(d.cellSize.height);
        if (!page.texture || cellWidth <= 0 || cellHeight <= 0)
            return;
        const int columns = std::max(1, page.width / cellWidth);
        for (const GlyphRunDraw::Glyph& glyph : d.glyphs) {
            const Rect source(static_cast<float>(glyph.cell % columns * cellWidth),
                              static_cast<float>(glyph.cell / columns * cellHeight),
                              d.cellSize.width, d.cellSize.height);
            addGlyph(page, source, glyph.target);
        }
        s.submit(page.texture, mode);
        return;
    }
    for (std::size_t pageIndex = 0; pageIndex < d.pages.size(); ++pageIndex) {
        const TextureStore::Picture& page = s.textures.picture(d.pages[pageIndex]);
        if (!page.texture)
            continue;
        for (const GlyphRunDraw::Glyph& glyph : d.glyphs) {
            if (glyph.page == static_cast<int>(pageIndex))
                addGlyph(page, glyph.source, glyph.target);
        }
        s.submit(page.texture, mode);
    }
}

// --- nine-slice sprites ----------------------------------------------------------------

void SdlRenderer::drawNineSlice(const NineSliceDraw& d) {
    State& s = *state_;
    if (d.opacity == 0 || d.size.width <= 0 || d.size.height <= 0)
        return;
    const TextureStore::Picture* picture = s.picture(d.texture);
    if (!picture) {
        SpriteDraw box;
        box.node = d.node;
        box.quad = Rect(Point(), d.size);
        box.size = d.size;
        box.transform = d.transform;
        box.color = d.color;
        box.opacity = d.opacity;
        s.missingPicture(box);
        return;
    }
    const Size image = d.textureRect.size;
    const Rect& c = d.capInsets;
    // Image columns and rows (from the top), then where they land in the
    // node; caps shrink together when the node is smaller than both.
    const float sourceX[4] = {0, c.origin.x, c.getMaxX(), image.width};
    const float sourceY[4] = {0, c.origin.y, c.getMaxY(), image.height};
    const float left = sourceX[1], right = image.width - sourceX[2];
    const float top = sourceY[1], bottom = image.height - sourceY[2];
    const float shrinkX = left + right > d.size.width ? d.size.width / (left + right) : 1;
    const float shrinkY = top + bottom > d.size.height ? d.size.height / (top + bottom) : 1;
    const float targetX[4] = {0, left * shrinkX, d.size.width - right * shrinkX, d.size.width};
    // From the node's top down.
    const float targetY[4] = {0, top * shrinkY, d.size.height - bottom * shrinkY, d.size.height};
    ImageMapping mapping{picture, d.textureRect, d.rotated};
    const SDL_Color color = vertexColor(d.color, d.opacity);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (targetX[column + 1] <= targetX[column] || targetY[row + 1] <= targetY[row])
                continue;
            SDL_FPoint at[4], uv[4];
            for (int k = 0; k < 4; ++k) {
                const int xi = column + static_cast<int>(kUnitCorners[k][0]);
                // Unit y counts up; rows count down from the top.
                const int yi = row + 1 - static_cast<int>(kUnitCorners[k][1]);
                at[k] = s.toScreen(d.transform, Point(targetX[xi], d.size.height - targetY[yi]));
                uv[k] = mapping.uv(sourceX[xi], sourceY[yi]);
            }
            s.quad(at, uv, color);
        }
    }
    s.submit(picture->texture, toSdlBlendMode(d.blend));
}

// --- progress timers -------------------------------------------------------------------

// A part of a sprite's image given in unit coordinates of its quad: a
// polygon drawn as a fan from its first point, or a list of quads.
void SdlRenderer::State::partOfImage(const SpriteDraw& d, const ImageMapping& image,
                                     const float (*unit)[2], int points, bool fan) {
    const SDL_Color color = vertexColor(d.color, d.opacity);
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < points; ++i) {
        const float ux = unit[i][0], uy = unit[i][1];
        const Point p(d.quad.origin.x + ux * d.quad.size.width,
                      d.quad.origin.y + uy * d.quad.size.height);
        const float u = (d.flipX ? 1 - ux : ux) * d.textureRect.size.width;
        const float v = (d.flipY ? uy : 1 - uy) * d.textureRect.size.height;
        vertex(toScreen(d.transform, p), color, image.uv(u, v));
    }
    if (fan) {
        for (int i = 1; i + 1 < points; ++i) {
            for (int k : {0, i, i + 1})
                indices.push_back(base + k);
        }
    } else {
        for (int q = 0; q + 3 < points; q += 4) {
            for (int k : {0, 1, 2, 0, 2, 3})
                indices.push_back(base + q + k);
        }
    }
    submit(image.picture->texture, toSdlBlendMode(d.blend));
}

namespace {

// Where the ray from `m` at `angle` (clockwise from straight up, or
// anticlockwise when reversed) leaves the unit square.
void squareExit(const Point& m, float angle, bool reverse, float out[2]) {
    const float dx = (reverse ? -1 : 1) * std::sin(angle), dy = std::cos(angle);
    float t = 1e9f;
    if (dx > 1e-6f)
        t = std::min(t, (1 - m.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -m.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1 - m.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -m.y / dy);
    out[0] = std::clamp(m.x + dx * t, 0.0f, 1.0f);
    out[1] = std::clamp(m.y + dy * t, 0.0f, 1.0f);
}

// The swept part of the unit square as a fan: the midpoint, the start at
// twelve o'clock, every corner passed, and the end.
int radialFan(const Point& m, float percentage, bool reverse, float (*out)[2]) {
    const float sweep = 2 * kPi * percentage / 100;
    float cornerAngles[4];
    for (int k = 0; k < 4; ++k) {
        const float dx = (reverse ? -1 : 1) * (kUnitCorners[k][0] - m.x);
        const float dy = kUnitCorners[k][1] - m.y;
        float angle = std::atan2(dx, dy);
        if (angle < 0)
            angle += 2 * kPi;
        cornerAngles[k] = angle;
    }
    std::sort(cornerAngles, cornerAngles + 4);
    int n = 0;
    out[n][0] = m.x, out[n][1] = m.y, ++n;
    squareExit(m, 0, reverse, out[n++]);
    for (float angle : cornerAngles) {
        if (angle > 0 && angle < sweep)
            squareExit(m, angle, reverse, out[n++]);
    }
    squareExit(m, sweep, reverse, out[n++]);
    return n;
}

}  // namespace

void SdlRenderer::drawProgress(const ProgressDraw& d) {
    State& s = *state_;
    const SpriteDraw& sprite = d.sprite;
    if (sprite.opacity == 0 || d.percentage <= 0 || sprite.quad.size.width <= 0 ||
        sprite.quad.size.height <= 0)
        return;
    const TextureStore::Picture* picture = s.picture(sprite.texture);
    if (!picture)
        return;
    ImageMapping image{picture, sprite.textureRect, sprite.rotated};
    if (d.type == ProgressTimerType::Bar) {
        // Grows from the midpoint; an axis the bar does not change on stays
        // whole.
        const float alpha = d.percentage / 100;
        const float ax = alpha * d.barChangeRate.x + (1 - d.barChangeRate.x);
        const float ay = alpha * d.barChangeRate.y + (1 - d.barChangeRate.y);
        const float x0 = d.midpoint.x * (1 - ax), x1 = d.midpoint.x + (1 - d.midpoint.x) * ax;
        const float y0 = d.midpoint.y * (1 - ay), y1 = d.midpoint.y + (1 - d.midpoint.y) * ay;
        const float unit[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        s.partOfImage(sprite, image, unit, 4, false);
        return;
    }
    if (d.percentage >= 100) {
        s.partOfImage(sprite, image, kUnitCorners, 4, false);
        return;
    }
    float fan[8][2];
    const int points = radialFan(d.midpoint, d.percentage, d.reverseDirection, fan);
    s.partOfImage(sprite, image, fan, points, true);
}

// --- particles ---------------------------------------------------------------------

void SdlRenderer::drawParticles(const ParticlesDraw& d) {
    State& s = *state_;
    if (d.particles.empty())
        return;
    const TextureStore::Picture* picture = nullptr;
    if (!d.textureFile.empty()) {
        const TextureStore::Picture& found = s.textures.picture(d.textureFile);
        picture = found.texture ? &found : nullptr;
    }
    for (const ParticlesDraw::Particle& p : d.particles) {
        if (p.size <= 0)
            continue;
        const float half = p.size / 2;
        // Degrees clockwise, in a y-up world.
        const float r = p.rotation * kPi / 180;
        const float c = std::cos(r), sn = std::sin(r);
        SDL_FPoint at[4], uv[4];
        for (int k = 0; k < 4; ++k) {
            const float x = (kUnitCorners[k][0] * 2 - 1) * half;
            const float y = (kUnitCorners[k][1] * 2 - 1) * half;
            at[k] =
                s.screen.map(Point(p.position.x + x * c + y * sn, p.position.y - x * sn + y * c));
            uv[k] = SDL_FPoint{kUnitCorners[k][0], 1 - kUnitCorners[k][1]};
        }
        s.quad(at, uv, vertexColor(p.color));
    }
    s.submit(picture ? picture->texture : nullptr, toSdlBlendMode(d.blend));
}

}  // namespace orv
