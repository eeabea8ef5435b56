// The renderer judged by its pixels: engine scenes drawn off-screen with the
// placeholder art, each checked where the node kind puts its picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "orv/base/Log.h"
#include "orv/desktop/SdlRenderer.h"
#include "orv/scene/ClippingNode.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/GradientLayer.h"
#include "orv/scene/NineSliceSprite.h"
#include "orv/scene/ProgressTimer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"

using namespace orv;

namespace {

// Draws small scenes into an off-screen canvas and compares chosen pixels with colours worked out
// from the blend, tint or geometry under test. A test builds its scene, mostly from tableScene and
// card, hands it to renderScene, and reads the picture back through pixelAt, which takes design
// points, so probes need no change when the canvas size does. Sprite frames come from the shared
// cache, which SetUp fills before any card is created. The green background is the reference for
// "nothing drawn here", so probes beside a node expect exactly it or something close to it.
const Color4B kBackground(20, 90, 40, 255);

class RendererPixelTest : public DesktopTest {
protected:
    // The sheets must be in the shared cache before a test body runs, because card looks its
    // picture up by frame name alone. A name that is not there is a case of its own, which the
    // missing-picture test uses on purpose.
    void SetUp() override {
        DesktopTest::SetUp();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameCard.plist");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer.plist");
    }

    // A scene with a plain background; the test adds its nodes to it.
    Scene* tableScene() {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(kBackground));
        return scene;
    }

    // The position is where the card's middle lands, so the probes in the tests are offsets from
    // it: a 55 x 83 card reaches 27.5 points to the sides and 41.5 up and down.
    Sprite* card(const char* frame, const Point& at) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        sprite->setPosition(at);
        return sprite;
    }
};

TEST_F(RendererPixelTest, SpritesLandWhereTheirNodesStandScaledToTheWindow) {
    // Two canvas pixels per design point, so a renderer that ignored the scale would put the cards
    // in the wrong place.
    OffscreenCanvas canvas(960, 640);
    ASSERT_TRUE(canvas.isValid());
    Scene* scene = tableScene();
    scene->addChild(card("card_back.png", Point(100, 100)));
    scene->addChild(card("card_1.png", Point(300, 200)));
    const PixelImage image = renderScene(canvas, scene);

    EXPECT_EQ(image.width, 960);
    // The back is blue inside its lattice border; the face is light.
    const Color4B back = pixelAt(image, Point(100, 100));
    EXPECT_GT(back.b, back.r + 40) << "the card back's blue";
    EXPECT_GT(brightness(pixelAt(image, Point(300 - 15, 200 - 30))), 200) << "the face's paper";
    // Just outside the 55 x 83 card: the background again.
    EXPECT_TRUE(colorNear(pixelAt(image, Point(100 + 30, 100)), kBackground, 4));
    // 43 points is 1.5 past the card's half height of 41.5, and the 30 above is 2.5 past its half
    // width of 27.5. A card drawn slightly too large or shifted would show here.
    EXPECT_TRUE(colorNear(pixelAt(image, Point(300, 200 + 43)), kBackground, 4));
}

TEST_F(RendererPixelTest, APictureCoversWhereItIsOpaqueAndIsSeenThroughElsewhere) {
    // 40 x 20 pixels: an opaque red middle in a half-clear blue rim, whose
    // left edge is clear.
    DesktopTestFolder folder;
    const std::string path = folder.path() + "parts.png";
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    const SDL_Rect clear{0, 0, 2, 20}, red{4, 3, 32, 14};
    // The fill colour is a raw ARGB value and SDL_FillRect overwrites without blending, so the
    // order matters: the half-clear blue covers the whole picture first, then the clear strip and
    // the red middle replace their parts of it.
    SDL_FillRect(picture, nullptr, 0x800000ff);
    SDL_FillRect(picture, &clear, 0x00000000);
    SDL_FillRect(picture, &red, 0xffff0000);
    ASSERT_EQ(IMG_SavePNG(picture, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(picture);

    struct Placed {
        Rect part;  // of the picture, in its pixels
        Point at;
        Color3B tint;
    };
    // In order: on whole points, off them, tinted, and the red part cut out alone. The first three
    // show the whole picture and share the probes below; the fourth has another size and is
    // checked by itself.
    const Placed placed[] = {
        {Rect(0, 0, 40, 20), Point(100, 100), Color3B::white()},
        {Rect(0, 0, 40, 20), Point(200.3f, 100.6f), Color3B::white()},
        {Rect(0, 0, 40, 20), Point(300, 100), Color3B(128, 255, 255)},
        {Rect(4, 3, 32, 14), Point(100, 200), Color3B::white()},
    };
    OffscreenCanvas canvas(960, 640);
    ASSERT_TRUE(canvas.isValid());
    Scene* scene = tableScene();
    for (const Placed& p : placed) {
        Sprite* sprite = Sprite::create(path, p.part);
        sprite->setPosition(p.at);
        sprite->setColor(p.tint);
        scene->addChild(sprite);
    }
    const PixelImage image = renderScene(canvas, scene);

    // Blue at alpha 128 over the background (20, 90, 40) keeps 127/255 of it: 10, 45 and 20, and
    // the blue channel gains 128, which gives 148.
    const Color4B opaqueRed(255, 0, 0, 255), halfBlue(10, 45, 148, 255);
    struct Probe {
        int x, row;  // a pixel of the picture, from its top left
        Color4B seen;
    };
    // Red fills columns 4 to 35 and rows 3 to 16, and columns 0 and 1 are clear. The probes
    // therefore hit the middle, the rim above and below it, the clear edge, the narrow rim between
    // clear and red, and the rim at the right.
    const Probe probes[] = {{20, 10, opaqueRed},  {20, 1, halfBlue}, {20, 18, halfBlue},
                            {1, 10, kBackground}, {3, 10, halfBlue}, {38, 10, halfBlue}};
    for (int i = 0; i < 3; ++i) {
        const Placed& p = placed[i];
        for (const Probe& probe : probes) {
            Color4B seen = probe.seen;
            // The tint lowers only the red channel. The blue rim has no red to lose, so its
            // expected colour stands, while the opaque middle becomes (128, 0, 0) in the third
            // picture.
            if (seen == opaqueRed)
                seen = Color4B(p.tint.r, 0, 0, 255);
            // Picture rows count down but design y counts up, so the row is subtracted from the
            // top edge; the half aims at the middle of the pixel. For the first picture, probe (1,
            // 10) gives 100 - 20 + 1.5 = 81.5 and 100 + 10 - 10.5 = 99.5.
            const Point design(p.at.x - 20 + probe.x + 0.5f, p.at.y + 10 - probe.row - 0.5f);
            EXPECT_TRUE(colorNear(pixelAt(image, design), seen, 3))
                << "picture " << i << ", pixel " << probe.x << "," << probe.row;
        }
    }
    // The cut part is 32 x 14, so it reaches 16 points sideways and 7 up. This probe lies one
    // point inside its corner and the next one point outside its left edge. Zero tolerance means
    // that nothing of the blue rim may bleed into the red or past it.
    EXPECT_TRUE(colorNear(pixelAt(image, Point(100 - 15, 200 + 6)), opaqueRed, 0))
        << "an opaque part alone";
    EXPECT_TRUE(colorNear(pixelAt(image, Point(100 - 17, 200)), kBackground, 0));
}

TEST_F(RendererPixelTest, TiltedCardsDrawnFromTurnedCopiesLookAsTurnedOnEveryBlit) {
    struct Tilted {
        const char* frame;
        Point at;
        float degrees;
        bool flipX;
        std::uint8_t opacity;
        Color3B tint;
    };
    // Off whole pixels, both ways round, mirrored, see-through, tinted, and
    // hanging over the design area's edge.
    const std::vector<Tilted> cards = {
        {"card_back.png", Point(100.3f, 100.6f), 3, false, 255, Color3B::white()},
        {"card_1.png", Point(250.5f, 150.2f), -2, true, 255, Color3B::white()},
        {"card_5.png", Point(330.8f, 200.4f), 4, false, 150, Color3B(255, 200, 120)},
        {"card_back.png", Point(6.7f, 250.9f), -5, false, 255, Color3B::white()},
        {"card_12.png", Point(420.1f, 60.3f), 1, false, 255, Color3B::white()},
    };
    // The second size doubles the scale, so the turned copies are tested at another resolution.
    // The limit on differing pixels stays the same although the picture has four times as many.
    for (const Size& output : {Size(960, 640), Size(1920, 1280)}) {
        OffscreenCanvas canvas(static_cast<int>(output.width), static_cast<int>(output.height));
        ASSERT_TRUE(canvas.isValid());
        PixelImage pictures[2];
        for (bool keep : {true, false}) {
            // The first round draws with kept copies and the second turns the cards on every blit.
            // The scene is built anew each round from the same table, so this switch is the only
            // intended difference between the two pictures.
            canvas.getRenderer()->keepTurnedCopies(keep);
            Scene* scene = tableScene();
            for (const Tilted& c : cards) {
                Sprite* sprite = card(c.frame, c.at);
                sprite->setRotation(c.degrees);
                sprite->setFlipX(c.flipX);
                sprite->setOpacity(c.opacity);
                sprite->setColor(c.tint);
                scene->addChild(sprite);
            }
            pictures[keep ? 0 : 1] = renderScene(canvas, scene);
        }
        ASSERT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size());
        int differing = 0, worst = 0;
        for (int y = 0; y < pictures[0].height; ++y) {
            for (int x = 0; x < pictures[0].width; ++x) {
                const Color4B a = pictures[0].at(x, y), b = pictures[1].at(x, y);
                // A pixel is judged by its worst colour channel, and differences of up to 2 are
                // taken as rounding. The worst value is kept for the failure message, where it
                // tells a slight shade from a misplaced edge.
                const int most =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, most);
                differing += most > 2;
            }
        }
        // A card is some 55 x 83 points: a few edge pixels at most may land
        // otherwise.
        EXPECT_LE(differing, 40) << output.width << " wide, worst channel difference " << worst;
    }
}

TEST_F(RendererPixelTest, TheDesignAreaKeepsItsShapeWithBordersAround) {
    struct Case {
        int width, height;
        Point border;  // a window pixel outside the design area
    };
    // The design area is 3:2. At 960 x 800 it fills 960 x 640 and leaves 80 pixels above and
    // below; at 1200 x 640 it fills 960 x 640 and leaves 120 at either side. Both probes lie well
    // inside those borders.
    const Case cases[] = {{960, 800, Point(480, 10)}, {1200, 640, Point(10, 320)}};
    for (const Case& c : cases) {
        OffscreenCanvas canvas(c.width, c.height);
        canvas.getRenderer()->setBorderColor(Color3B(255, 0, 255));
        const PixelImage image = renderScene(canvas, tableScene());
        const Rect viewport = Director::getInstance()->getViewport();
        EXPECT_FLOAT_EQ(viewport.size.width / viewport.size.height, 1.5f);
        // The border lies outside the design area, so it is read by window pixel instead of
        // through pixelAt.
        EXPECT_TRUE(colorNear(image.at(static_cast<int>(c.border.x), static_cast<int>(c.border.y)),
                              Color4B(255, 0, 255, 255), 0))
            << c.width << " x " << c.height;
        EXPECT_TRUE(colorNear(pixelAt(image, Point(240, 160)), kBackground, 0));
        EXPECT_TRUE(colorNear(pixelAt(image, Point(1, 1)), kBackground, 0));
        // Drops the scene and viewport of this window size, so the next size starts from a fresh
        // Director.
        Director::destroyInstance();
    }
}

TEST_F(RendererPixelTest, OpacityTintAndBlendFunctionsMixAsTheyShould) {
    OffscreenCanvas canvas(480, 320);
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(200, 200, 200, 255)));
    // Colour quads without a picture are the simplest carriers: a sprite
    // with no texture draws its colour alone.
    auto square = [&](const Point& at, const Color3B& color, std::uint8_t opacity,
                      const BlendFunc& blend) {
        // The squares are 40 points wide and their middles 80 apart, so they do not overlap and
        // each blends with the plain grey of 200 alone.
        Sprite* sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 40, 40));
        sprite->setColor(color);
        sprite->setOpacity(opacity);
        sprite->setBlendFunc(blend);
        sprite->setPosition(at);
        scene->addChild(sprite);
    };
    square(Point(40, 40), Color3B(0, 0, 0), 128, BlendFunc::normal());
    square(Point(120, 40), Color3B(40, 40, 40), 255, BlendFunc::additive());
    square(Point(200, 40), Color3B(128, 255, 0), 255, BlendFunc::destinationColor());
    Sprite* tinted = card("card_1.png", Point(300, 200));
    tinted->setColor(Color3B(255, 0, 0));
    scene->addChild(tinted);
    const PixelImage image = renderScene(canvas, scene);

    // Alpha 128 leaves 127/255 of the grey 200, about 100. The additive square gives 200 + 40 =
    // 240, and the third multiplies 200 by 128/255, 1 and 0, which gives 100, 200 and 0.
    EXPECT_TRUE(colorNear(pixelAt(image, Point(40, 40)), Color4B(100, 100, 100, 255), 3))
        << "half-transparent black over grey";
    EXPECT_TRUE(colorNear(pixelAt(image, Point(120, 40)), Color4B(240, 240, 240, 255), 3))
        << "additive brightens";
    EXPECT_TRUE(colorNear(pixelAt(image, Point(200, 40)), Color4B(100, 200, 0, 255), 3))
        << "the spotlight's destination colour multiplies";
    const Color4B paper = pixelAt(image, Point(300 - 15, 200 - 30));
    EXPECT_GT(paper.r, 200);
    EXPECT_LT(paper.g, 20) << "a red tint takes the green out of the white paper";
}

TEST_F(RendererPixelTest, TheCardFlipNarrowsTheCardTowardsEdgeOn) {
    OffscreenCanvas canvas(480, 320);
    Scene* scene = tableScene();
    const float turns[] = {0, 60, 90};
    Sprite* cards[3];
    for (int i = 0; i < 3; ++i) {
        cards[i] = card("card_back.png", Point(80 + 150.0f * i, 160));
        cards[i]->setAxisTurn(turns[i]);
        scene->addChild(cards[i]);
    }
    const PixelImage image = renderScene(canvas, scene);
    // The drawn width along the card's middle row.
    auto width = [&](float centreX) {
        int drawn = 0;
        for (float x = centreX - 40; x <= centreX + 40; x += 1) {
            if (!colorNear(pixelAt(image, Point(x, 160)), kBackground, 6))
                ++drawn;
        }
        return drawn;
    };
    // The width should follow the cosine of the turn: 55 at 0 degrees, 55 x 0.5 = 27.5 at 60, and
    // nothing at 90, where up to two stray points are let through.
    EXPECT_NEAR(width(80), 55, 2);
    EXPECT_NEAR(width(230), 28, 5) << "a turn of 60 degrees shows about half the width";
    EXPECT_LE(width(380), 2) << "edge on";
}

TEST_F(RendererPixelTest, ClippingGradientsNineSlicesAndProgressShowTheirParts) {
    OffscreenCanvas canvas(480, 320);
    Scene* scene = tableScene();

    // The clip window is in the node's own coordinates, so on the scene it covers x 10 to 60. The
    // yellow layer alone would reach x 110, which makes the probe at x 80 a point that only
    // clipping keeps green.
    ClippingNode* clip = ClippingNode::create(Rect(0, 0, 50, 100));
    clip->setPosition(Point(10, 10));
    clip->addChild(ColorLayer::create(Color4B(255, 255, 0, 255), 100, 100));
    scene->addChild(clip);

    GradientLayer* gradient =
        GradientLayer::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    gradient->setContentSize(Size(60, 100));
    gradient->setPosition(Point(130, 10));
    scene->addChild(gradient);

    NineSliceSprite* panel =
        NineSliceSprite::createWithSpriteFrameName("addition_props_bg.png", Rect(16, 16, 268, 148));
    panel->setPreferredSize(Size(200, 60));
    panel->setPosition(Point(320, 250));
    scene->addChild(panel);

    Sprite* bar = Sprite::createWithSpriteFrameName("card_back.png");
    ProgressTimer* fill = ProgressTimer::create(bar);
    fill->setType(ProgressTimerType::Bar);
    // A midpoint at the left edge and a change rate along x alone make the bar grow from left to
    // right at full height, so 50 percent shows just the left half.
    fill->setMidpoint(Point(0, 0.5f));
    fill->setBarChangeRate(Point(1, 0));
    fill->setPercentage(50);
    fill->setPosition(Point(260, 80));
    scene->addChild(fill);

    ProgressTimer* sweep =
        ProgressTimer::create(Sprite::createWithSpriteFrameName("card_back.png"));
    sweep->setPercentage(25);
    sweep->setPosition(Point(400, 80));
    scene->addChild(sweep);
    const PixelImage image = renderScene(canvas, scene);

    EXPECT_TRUE(colorNear(pixelAt(image, Point(30, 60)), Color4B(255, 255, 0, 255), 0));
    EXPECT_TRUE(colorNear(pixelAt(image, Point(80, 60)), kBackground, 0)) << "cut by the window";

    // The gradient covers y 10 to 110, so these points lie 5 from either end. About 95 percent of
    // the end colour is due there, 242 of 255, which clears the limit of 230.
    const Color4B top = pixelAt(image, Point(160, 105)), bottom = pixelAt(image, Point(160, 15));
    EXPECT_GT(top.r, 230);
    EXPECT_GT(bottom.b, 230) << "the gradient runs from the top down";

    // The panel's border stays a thin rim at its stretched size; inside is
    // the panel's fill.
    const Color4B rim = pixelAt(image, Point(320 - 99, 250));
    // The panel's left edge is at x 220 and its border is 16 wide. The rim probe lies 1 point
    // inside the edge and this one 20 inside, just past the border.
    const Color4B inside = pixelAt(image, Point(320 - 80, 250));
    EXPECT_GT(brightness(rim), brightness(inside) + 40);
    EXPECT_TRUE(colorNear(pixelAt(image, Point(320 - 103, 250)), kBackground, 0));

    EXPECT_FALSE(colorNear(pixelAt(image, Point(260 - 15, 80)), kBackground, 6)) << "bar: left";
    EXPECT_TRUE(colorNear(pixelAt(image, Point(260 + 15, 80)), kBackground, 6)) << "bar: right";

    EXPECT_FALSE(colorNear(pixelAt(image, Point(400 + 12, 80 + 20)), kBackground, 6))
        << "a quarter sweep shows the top right";
    // A quarter turn from the top ends pointing right, so the top left and the bottom right must
    // still be empty.
    EXPECT_TRUE(colorNear(pixelAt(image, Point(400 - 12, 80 + 20)), kBackground, 6));
    EXPECT_TRUE(colorNear(pixelAt(image, Point(400 + 12, 80 - 20)), kBackground, 6));
}

TEST_F(RendererPixelTest, AMissingPictureDrawsAGreyBoxInItsPlaceAndIsLoggedOnce) {
    OffscreenCanvas canvas(480, 320);
    std::vector<std::string> warnings;
    // The sink is in place before the sprites are created, so a warning is caught whether it comes
    // at creation or at drawing. It writes to a local vector by reference and must be taken out
    // again before the test ends.
    setLogSink([&warnings](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning)
            warnings.push_back(line);
    });
    Scene* scene = tableScene();
    scene->addChild(card("no_such_frame.png", Point(100, 100)));
    for (float x : {300.0f, 400.0f}) {
        Sprite* file = Sprite::create("no/such/picture.png");
        file->setPosition(Point(x, 100));
        scene->addChild(file);
    }
    const PixelImage image = renderScene(canvas, scene);
    resetLogSink();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& line) {
                                return line.find("no/such/picture.png") != std::string::npos;
                            }),
              1)
        << "one line for the file, however often it is drawn";
    for (const Point& at : {Point(100, 100), Point(300, 100), Point(400, 100)}) {
        const Color4B c = pixelAt(image, at);
        EXPECT_NEAR(c.r, c.b, 20) << "grey";
        // The background would pass the grey check too, as its red and blue are 20 and 40, so this
        // line is what proves that a box was drawn.
        EXPECT_FALSE(colorNear(c, kBackground, 10));
    }
}

}  // namespace
