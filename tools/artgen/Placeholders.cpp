#include "Placeholders.h"

#include "Caption.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace artgen {

namespace {

const Rgba kInk{25, 25, 30, 255};
const Rgba kRed{200, 30, 35, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kGold{240, 196, 60, 255};

// The same family of names (a button's normal and selected picture) shares a
// hue, so the placeholders of one widget look alike.
float hueFor(const std::string& name) {
    std::string family = name.substr(0, name.find('.'));
    for (const char* state : {"_nor", "_sel", "_high", "_up", "_down", "_btn"}) {
        const std::size_t at = family.rfind(state);
        if (at != std::string::npos && at + std::string(state).size() == family.size())
            family.erase(at);
    }
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : family)
        hash = (hash ^ c) * 16777619u;
    return static_cast<float>(hash % 360);
}

bool isPressedState(const std::string& name) {
    for (const char* state : {"_sel.", "_high.", "_down.", "_sel_", "2."}) {
        if (name.find(state) != std::string::npos)
            return true;
    }
    return false;
}

const char* rankText(int rank) {
    static const char* kRanks[] = {"",  "A", "2", "3",  "4", "5", "6",
                                   "7", "8", "9", "10", "J", "Q", "K"};
    return rank >= 1 && rank <= 13 ? kRanks[rank] : "?";
}

// Suits in the order the card numbers give them: 0 spades, 1 hearts,
// 2 clubs, 3 diamonds.
const char* suitText(int suit) {
    static const char* kSuits[] = {"\xe2\x99\xa0", "\xe2\x99\xa5", "\xe2\x99\xa3", "\xe2\x99\xa6"};
    return suit >= 0 && suit <= 3 ? kSuits[suit] : "";
}

void star(Canvas& canvas, float cx, float cy, float outer, float inner, float turnDegrees,
          Rgba color) {
    float points[20];
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle = (turnDegrees - 90 + 36.0f * i) * 3.14159265f / 180;
        points[2 * i] = cx + radius * std::cos(angle);
        points[2 * i + 1] = cy + radius * std::sin(angle);
    }
    canvas.fillPolygon(points, 10, color);
}

void paintCardFace(const ArtEntry& e, Canvas& c, FontSet& fonts) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    c.fillRoundedRect(0, 0, w, h, 5, Rgba{250, 250, 244, 255});
    c.strokeRoundedRect(0, 0, w, h, 5, 1.2f, Rgba{110, 110, 110, 255});
    if (e.number >= 53) {
        const Rgba ink = e.number == 53 ? kRed : kInk;
        const char* letters[] = {"J", "O", "K", "E", "R"};
        for (int i = 0; i < 5; ++i)
            c.text(fonts, letters[i], 8, 10 + i * 11.5f, 11, ink);
        star(c, w * 0.6f, h / 2, w * 0.3f, w * 0.13f, 0, ink);
        return;
    }
    const int suit = (e.number - 1) / 13;
    const int rank = e.number - 13 * suit;
    const Rgba ink = suit == 1 || suit == 3 ? kRed : kInk;
    c.text(fonts, rankText(rank), 10, 10, 15, ink, true, 18);
    c.text(fonts, suitText(suit), 10, 24, 12, ink, false);
    c.text(fonts, suitText(suit), w / 2, h / 2 + 4, 34, ink, false);
    c.text(fonts, rankText(rank), w - 10, h - 11, 15, ink, true, 18);
}

void paintCardBack(const ArtEntry& e, Canvas& c) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const bool addition = e.name.find("Addition") != std::string::npos;
    const Rgba base = addition ? Rgba{170, 80, 25, 255} : Rgba{32, 62, 150, 255};
    const Rgba line = addition ? Rgba{235, 170, 90, 255} : Rgba{120, 160, 235, 255};
    c.fillRoundedRect(0, 0, w, h, 5, kWhite);
    c.fillRoundedRect(3, 3, w - 6, h - 6, 3, base);
    // A diamond lattice, the pattern that says "card back" at a glance.
    for (float d = -h; d < w + h; d += 9) {
        for (float t = 0; t < h - 8; t += 0.5f) {
            const float y = 4 + t;
            for (float x : {d + t, d + h - t}) {
                if (x > 4 && x < w - 4)
                    c.fillEllipse(x, y, 0.6f, 0.6f, withAlpha(line, 140));
            }
        }
    }
    c.strokeRoundedRect(6, 6, w - 12, h - 12, 3, 1.2f, line);
}

// A rectangle of w x h centred on (cx, cy), turned by `degrees`.
void turnedCard(Canvas& c, float cx, float cy, float w, float h, float degrees, Rgba color) {
    const float angle = degrees * 3.14159265f / 180;
    const float cosine = std::cos(angle), sine = std::sin(angle);
    const float corners[4][2] = {
        {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    float points[8];
    for (int i = 0; i < 4; ++i) {
        points[2 * i] = cx + corners[i][0] * cosine - corners[i][1] * sine;
        points[2 * i + 1] = cy + corners[i][0] * sine + corners[i][1] * cosine;
    }
    c.fillPolygon(points, 4, color);
}

// The desktop menu's icon: two cards on green felt, drawn in proportion so
// that every icon size reads the same.
void paintAppIcon(const ArtEntry& e, Canvas& c, FontSet& fonts) {
    const float s = static_cast<float>(std::min(e.width, e.height));
    c.fillRoundedRect(0, 0, s, s, s * 0.18f, Rgba{20, 90, 50, 255});
    c.verticalGradient(s * 0.04f, s * 0.04f, s * 0.92f, s * 0.46f, Rgba{60, 150, 90, 255},
                       Rgba{20, 90, 50, 255});
    const float cardW = s * 0.46f, cardH = s * 0.64f;
    turnedCard(c, s * 0.38f, s * 0.5f, cardW + s * 0.04f, cardH + s * 0.04f, -14, kWhite);
    turnedCard(c, s * 0.38f, s * 0.5f, cardW - s * 0.02f, cardH - s * 0.02f, -14,
               Rgba{32, 62, 150, 255});
    const float x = s * 0.36f, y = s * 0.2f;
    c.fillRoundedRect(x, y, cardW, cardH, s * 0.05f, Rgba{250, 250, 244, 255});
    c.strokeRoundedRect(x, y, cardW, cardH, s * 0.05f, std::max(1.0f, s / 64), kInk);
    c.text(fonts, "A", x + cardW * 0.25f, y + cardH * 0.18f, static_cast<int>(s * 0.16f), kRed);
    c.text(fonts, suitText(1), x + cardW / 2, y + cardH * 0.6f, static_cast<int>(s * 0.32f), kRed,
           false);
}

void paintLock(const ArtEntry& e, Canvas& c) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    c.strokeRoundedRect(w * 0.22f, 1, w * 0.56f, h * 0.6f, w * 0.28f, 3.5f,
                        Rgba{190, 190, 200, 255});
    c.fillRoundedRect(1, h * 0.42f, w - 2, h * 0.56f, 3, kGold);
    c.fillEllipse(w / 2, h * 0.66f, 3, 3, kInk);
    c.fillRoundedRect(w / 2 - 1.2f, h * 0.66f, 2.4f, h * 0.18f, 1, kInk);
}

void paintEffect(const ArtEntry& e, Canvas& c, FontSet& fonts, float hue, float grow) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const Rgba glow = fromHsv(hue, 0.6f, 1.0f);
    for (int ring = 5; ring >= 1; --ring) {
        const float r = grow * ring / 5.0f;
        c.fillEllipse(w / 2, h / 2, w / 2 * r, h / 2 * r,
                      withAlpha(glow, static_cast<std::uint8_t>(40 + 20 * (5 - ring))));
    }
    if (e.number >= 0)
        c.text(fonts, std::to_string(e.number), w / 2, h / 2, static_cast<int>(h * 0.3f), kWhite,
               true, w, 1, withAlpha(kInk, 200));
}

// A whole-screen picture's name, small in its top-left corner. Panels and
// icons carry none: the game draws its own pieces and text over them (icons
// on buttons, a typed name in its box, the clock's digits), and a name there
// would be covered or would cover them.
void cornerName(const ArtEntry& e, Canvas& c, FontSet& fonts) {
    c.textAt(fonts, cornerNameFor(e.name), 4, 3, 8, withAlpha(kWhite, 150),
             static_cast<float>(e.width) - 8);
}

// Buttons and banners say what they are in the middle, when they are wide
// enough for a legible caption and nothing is drawn over them.
bool hasMiddleCaption(const ArtEntry& e) {
    return e.width >= 60 && e.height >= 20 && !isBackdrop(e.name);
}

bool hasWord(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

// Small buttons too narrow for a word say what they do by a sign: a cross
// to close, a triangle for an arrow (pointing left; the game mirrors it for
// the right one).
void paintSign(const ArtEntry& e, Canvas& c, Rgba ink) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const float r = std::min(w, h) * 0.26f;
    if (hasWord(e.name, "close")) {
        const float t = r * 0.22f;
        for (float sign : {1.0f, -1.0f}) {
            const float bar[] = {
                w / 2 - r, h / 2 - sign * (r - t), w / 2 - r + t, h / 2 - sign * r,
                w / 2 + r, h / 2 + sign * (r - t), w / 2 + r - t, h / 2 + sign * r};
            c.fillPolygon(bar, 4, ink);
        }
    } else if (hasWord(e.name, "arrow")) {
        const float tip[] = {w / 2 - r,        h / 2,    w / 2 + r * 0.7f, h / 2 - r,
                             w / 2 + r * 0.7f, h / 2 + r};
        c.fillPolygon(tip, 3, ink);
    }
}

// A small generator of the same numbers for the same name, so a map piece
// always comes out the same.
struct NameRandom {
    explicit NameRandom(const std::string& name) {
        for (unsigned char ch : name)
            state = (state ^ ch) * 16777619u;
    }
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state % 10000) / 10000.0f;
    }
    std::uint32_t state = 2166136261u;
};

// The chapter's ground colour, from the digit after "chapterMap".
float landHue(const std::string& name) {
    const std::size_t at = name.find("Map");
    const int chapter = at != std::string::npos && at + 3 < name.size() ? name[at + 3] - '0' : 1;
    static const float kHues[] = {95, 40, 200, 280};
    return kHues[(chapter > 0 ? chapter - 1 : 0) % 4];
}

// One piece of a chapter's map seen from above: ground with rolling hills,
// ponds, rocks and trees, so the level path drawn over it reads as a walk
// through a land.
void paintMapLand(const ArtEntry& e, Canvas& c, FontSet& fonts) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const float hue = landHue(e.name);
    NameRandom random(e.name);
    c.verticalGradient(0, 0, w, h, fromHsv(hue, 0.45f, 0.62f), fromHsv(hue, 0.5f, 0.5f));
    for (int i = 0; i < 26; ++i) {
        const float x = random.next() * w, y = random.next() * h;
        const float r = 50 + random.next() * 110;
        const float shade = 0.42f + random.next() * 0.25f;
        c.fillEllipse(x, y, r * 1.3f, r * 0.7f, withAlpha(fromHsv(hue + 8, 0.5f, shade), 150));
    }
    for (int i = 0; i < 7; ++i) {
        const float x = random.next() * w, y = random.next() * h, r = 18 + random.next() * 30;
        c.fillEllipse(x, y, r * 1.5f, r, Rgba{40, 90, 150, 230});
        c.fillEllipse(x - r * 0.3f, y - r * 0.25f, r * 0.8f, r * 0.4f, Rgba{120, 170, 220, 160});
    }
    for (int i = 0; i < 30; ++i) {
        const float x = random.next() * w, y = random.next() * h, r = 4 + random.next() * 8;
        c.fillEllipse(x, y, r * 1.4f, r, Rgba{110, 105, 100, 230});
        c.fillEllipse(x - r * 0.3f, y - r * 0.3f, r * 0.6f, r * 0.4f, Rgba{160, 155, 150, 200});
    }
    for (int i = 0; i < 90; ++i) {
        const float x = random.next() * w, y = random.next() * h, r = 7 + random.next() * 9;
        c.fillEllipse(x + 2, y + 3, r, r * 0.8f, withAlpha(kInk, 90));
        c.fillEllipse(x, y, r, r, fromHsv(hue + 20, 0.6f, 0.3f + random.next() * 0.15f));
        c.fillEllipse(x - r * 0.3f, y - r * 0.3f, r * 0.45f, r * 0.45f,
                      withAlpha(fromHsv(hue + 20, 0.5f, 0.6f), 160));
    }
    cornerName(e, c, fonts);
}

// A level's round stone on the map: a bright gold face once it is open, a
// dull stone while it is closed; the game writes the number over it.
void paintLevelStone(const ArtEntry& e, Canvas& c) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const bool open = e.name.find("open") != std::string::npos;
    const Rgba rim = open ? Rgba{150, 95, 15, 255} : Rgba{70, 60, 50, 255};
    const Rgba face = open ? Rgba{250, 205, 70, 255} : Rgba{185, 150, 95, 255};
    c.fillEllipse(w / 2 + 3, h / 2 + 5, w / 2 - 4, h / 2 - 4, withAlpha(kInk, 110));
    c.fillEllipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, rim);
    c.fillEllipse(w / 2, h / 2, w / 2 - 10, h / 2 - 10, face);
    c.fillEllipse(w / 2 - w * 0.12f, h / 2 - h * 0.14f, w * 0.2f, h * 0.12f,
                  withAlpha(kWhite, open ? 140 : 70));
}

// The genie's figure for its map walk and idle frames: a small blue spirit
// drawn about the frame's upper-left point (23 % across, 23 % down), the
// point the map stands the genie on, so it waits beside a level instead of
// over it. The frame number sways it a little.
void paintGenie(const ArtEntry& e, Canvas& c) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const float sway = std::sin(static_cast<float>(std::max(e.number, 0)) * 0.5f) * w * 0.02f;
    const float cx = w * 0.23f + sway, cy = h * 0.23f;
    const float r = w * 0.13f;
    const Rgba body{70, 150, 235, 235};
    const Rgba light{170, 215, 255, 235};
    const float tail[] = {cx - r * 1.1f, cy + r * 0.6f, cx + r * 1.1f,
                          cy + r * 0.6f, cx + r * 0.2f, cy + r * 3.2f};
    c.fillPolygon(tail, 3, body);
    c.fillEllipse(cx, cy + r * 0.9f, r * 1.15f, r * 0.8f, body);
    c.fillEllipse(cx, cy, r, r, light);
    c.fillEllipse(cx - r * 0.35f, cy - r * 0.1f, r * 0.14f, r * 0.18f, kInk);
    c.fillEllipse(cx + r * 0.35f, cy - r * 0.1f, r * 0.14f, r * 0.18f, kInk);
    c.fillEllipse(cx, cy - r * 1.05f, r * 0.3f, r * 0.3f, kGold);
}

// One footprint, toes up: a slim sole (ball and heel) and three toes, kept
// in the middle third of the frame, since the pair's two feet stand only a
// few points apart and wider feet would run into one blot.
void paintFoot(const ArtEntry& e, Canvas& c) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const Rgba ink{70, 40, 20, 230};
    c.fillEllipse(w / 2, h * 0.42f, w * 0.2f, h * 0.18f, ink);
    c.fillEllipse(w / 2, h * 0.6f, w * 0.14f, h * 0.14f, ink);
    c.fillEllipse(w / 2, h * 0.8f, w * 0.17f, h * 0.13f, ink);
    for (int toe = 0; toe < 3; ++toe)
        c.fillEllipse(w * (0.38f + 0.12f * toe), h * 0.14f, w * 0.07f, h * 0.07f, ink);
}

// A button's caption in its middle: on one line when it stays legible
// there, else its words split over two lines, each as large as fits.
void buttonCaption(const ArtEntry& e, Canvas& c, FontSet& fonts, const std::string& caption,
                   Rgba dark) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const int wanted = static_cast<int>(std::min(h * 0.45f, 22.0f));
    const float room = w - 6;
    const std::size_t space = caption.find(' ', caption.size() / 2);
    const std::size_t split = space != std::string::npos ? space : caption.rfind(' ');
    const int oneLine = Canvas::fittedSize(fonts, caption, wanted, true, room, 1);
    if (split == std::string::npos || oneLine * 10 >= wanted * 7 || h < 30) {
        c.text(fonts, caption, w / 2, h / 2, wanted, kWhite, true, room, 1, dark);
        return;
    }
    const std::string top = caption.substr(0, split), bottom = caption.substr(split + 1);
    const int lineSize = std::min({static_cast<int>(h * 0.34f),
                                   Canvas::fittedSize(fonts, top, wanted, true, room, 1),
                                   Canvas::fittedSize(fonts, bottom, wanted, true, room, 1)});
    const float gap = lineSize * 0.55f;
    c.text(fonts, top, w / 2, h / 2 - gap, lineSize, kWhite, true, room, 1, dark);
    c.text(fonts, bottom, w / 2, h / 2 + gap, lineSize, kWhite, true, room, 1, dark);
}

void paintLabelled(const ArtEntry& e, Canvas& c, FontSet& fonts, float hue) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const std::string caption = e.caption.empty() ? captionFor(e.name) : e.caption;
    const bool pressed = isPressedState(e.name);
    const Rgba main = fromHsv(hue, 0.55f, pressed ? 0.55f : 0.8f);
    const Rgba dark = fromHsv(hue, 0.6f, 0.3f);
    const std::string& k = e.kind;
    if (k == "button" || k == "knob") {
        c.fillRoundedRect(0, 0, w, h, std::min(w, h) * 0.3f, dark);
        c.fillRoundedRect(1.5f, 1.5f, w - 3, h - 4, std::min(w, h) * 0.28f, main);
        // A knob carries the game's own sign over its middle: no caption.
        if (k == "button" && hasMiddleCaption(e))
            buttonCaption(e, c, fonts, caption, dark);
        else if (k == "button")
            paintSign(e, c, kWhite);
    } else if (k == "banner") {
        c.fillRoundedRect(0, h * 0.1f, w, h * 0.8f, h * 0.25f, withAlpha(dark, 230));
        c.fillRoundedRect(3, h * 0.1f + 3, w - 6, h * 0.8f - 6, h * 0.2f, main);
        if (hasMiddleCaption(e))
            c.text(fonts, caption, w / 2, h / 2, static_cast<int>(h * 0.42f), kWhite, true, w - 12,
                   2, dark);
    } else if (k == "panel") {
        c.fillRoundedRect(0, 0, w, h, std::min(12.0f, std::min(w, h) / 4),
                          withAlpha(fromHsv(hue, 0.35f, 0.22f), 225));
        c.strokeRoundedRect(0, 0, w, h, std::min(12.0f, std::min(w, h) / 4), 2,
                            fromHsv(hue, 0.4f, 0.85f));
    } else if (k == "bar") {
        c.fillRoundedRect(0, 0, w, h, h / 2, dark);
        c.verticalGradient(2, 2, w - 4, h - 4, fromHsv(hue, 0.4f, 1.0f), main);
    } else if (k == "background") {
        c.verticalGradient(0, 0, w, h, fromHsv(hue, 0.35f, 0.55f), fromHsv(hue, 0.45f, 0.28f));
        cornerName(e, c, fonts);
    } else if (k == "tile") {
        c.verticalGradient(0, 0, w, h, fromHsv(hue, 0.45f, 0.5f), fromHsv(hue, 0.5f, 0.3f));
        c.fillRoundedRect(0, 0, w, 4, 0, fromHsv(hue, 0.4f, 0.7f));
    } else if (k == "pedestal") {
        c.fillEllipse(w / 2, h * 0.6f, w / 2, h * 0.4f, dark);
        c.fillEllipse(w / 2, h * 0.45f, w / 2 - 2, h * 0.35f, main);
    } else {
        // Icons and anything not named above.
        c.fillEllipse(w / 2, h / 2, w / 2, h / 2, dark);
        c.fillEllipse(w / 2, h / 2, w / 2 - 1.5f, h / 2 - 1.5f, main);
        paintSign(e, c, kWhite);
    }
}

}  // namespace

void paintPlaceholder(const ArtEntry& e, Canvas& c, FontSet& fonts) {
    const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    const float hue = hueFor(e.name);
    const std::string& k = e.kind;
    if (k == "card") {
        paintCardFace(e, c, fonts);
    } else if (k == "back") {
        paintCardBack(e, c);
    } else if (k == "key") {
        c.fillEllipse(w / 2, h / 2, w / 2, h / 2, Rgba{150, 100, 10, 255});
        c.fillEllipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, kGold);
        c.text(fonts, "\xe9\x92\xa5", w / 2, h / 2, static_cast<int>(h * 0.6f), kInk);
    } else if (k == "tip") {
        c.strokeRoundedRect(0, 0, w, h, 8, 4, Rgba{255, 225, 60, 210});
        c.strokeRoundedRect(3, 3, w - 6, h - 6, 6, 2, Rgba{255, 245, 160, 150});
    } else if (k == "blur") {
        c.fillRoundedRect(0, 0, w, h, 4, Rgba{220, 40, 40, 110});
        const int suit = (e.number - 1) / 13;
        const std::string text = e.number >= 53 ? "JK" : rankText(e.number - 13 * suit);
        c.text(fonts, text, w / 2, h / 2, static_cast<int>(h * 0.35f), withAlpha(kWhite, 200));
    } else if (k == "joker") {
        star(c, w / 2, h / 2, w / 2 - 1, w / 4.5f, e.number * 21.0f,
             fromHsv(e.number * 21.0f, 0.7f, 1.0f));
        c.fillEllipse(w / 2, h / 2, w / 8, h / 8, kWhite);
    } else if (k == "explode") {
        paintEffect(e, c, fonts, 25, 0.25f + 0.75f * e.number / 10.0f);
    } else if (k == "effect" && e.step > 1) {
        // A later step of an animation: the colour of its first step, the
        // glow flickering.
        std::string first = e.name;
        const std::string tail = "_" + std::to_string(e.step) + ".";
        const std::size_t at = first.rfind(tail);
        if (at != std::string::npos)
            first.replace(at, tail.size(), "_1.");
        paintEffect(e, c, fonts, hueFor(first), 0.7f + 0.1f * static_cast<float>(e.step % 3));
    } else if (k == "effect") {
        paintEffect(e, c, fonts, hue, 0.9f);
    } else if (k == "slot") {
        c.fillRoundedRect(0, 0, w, h, 5, Rgba{15, 20, 35, 180});
        c.strokeRoundedRect(1, 1, w - 2, h - 2, 5, 1.5f, Rgba{170, 180, 210, 220});
    } else if (k == "lock") {
        paintLock(e, c);
    } else if (k == "appicon") {
        paintAppIcon(e, c, fonts);
    } else if (k == "star") {
        star(c, w / 2, h / 2, w / 2 - 0.5f, w / 4.5f, 0, kGold);
    } else if (k == "mapland") {
        paintMapLand(e, c, fonts);
    } else if (k == "levelstone") {
        paintLevelStone(e, c);
    } else if (k == "genie") {
        paintGenie(e, c);
    } else if (k == "foot") {
        paintFoot(e, c);
    } else {
        paintLabelled(e, c, fonts, hue);
    }
}

void paintCharacterMap(const ArtEntry& e, Canvas& c, FontSet& fonts) {
    Rgba ink = kWhite;
    if (e.name.find("Coin") != std::string::npos)
        ink = kGold;
    else if (e.name.find("Less") != std::string::npos)
        ink = Rgba{240, 60, 50, 255};
    else if (e.name.find("Combo") != std::string::npos)
        ink = Rgba{255, 150, 40, 255};
    else if (e.name.find("chinese") != std::string::npos)
        ink = Rgba{255, 230, 120, 255};
    const int size = static_cast<int>(e.height * 0.9f);
    for (std::size_t i = 0; i < e.characters.size(); ++i) {
        const float cx = e.width * (i + 0.5f);
        c.text(fonts, std::string(1, e.characters[i]), cx, e.height / 2.0f, size, ink, true,
               static_cast<float>(e.width), 1, Rgba{60, 30, 10, 255});
    }
}

}  // namespace artgen
