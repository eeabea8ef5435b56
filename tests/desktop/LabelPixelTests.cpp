// Labels on screen: system-font text through the Chinese font inside its
// box and alignment, and the number strips and bitmap font of the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "DesktopTestSupport.h"
#include "orv/desktop/SdlRenderer.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/LabelTTF.h"

using namespace orv;

namespace {

// Lit pixels (text is drawn light on black) inside a design rectangle.
int litPixels(const PixelImage& image, const Rect& design) {
    int lit = 0;
    const Director* director = Director::getInstance();
    const float scale = director->getScaleX();
    for (float y = design.getMinY(); y < design.getMaxY(); y += 1 / scale) {
        for (float x = design.getMinX(); x < design.getMaxX(); x += 1 / scale) {
            const float px = director->getViewport().origin.x + x * scale;
            const float py = image.height - (director->getViewport().origin.y + y * scale);
            const Color4B c = image.at(static_cast<int>(px), static_cast<int>(py));
            if (c.r + c.g + c.b > 300)
                ++lit;
        }
    }
    return lit;
}

class LabelPixelTest : public DesktopTest {};

TEST_F(LabelPixelTest, ChineseTextIsDrawnInsideItsLabel) {
    OffscreenCanvas canvas(960, 640);
    ASSERT_TRUE(canvas.getRenderer()->hasLabelFont()) << "install fonts-wqy-microhei";
    Scene* scene = Scene::create();
    LabelTTF* busy = LabelTTF::create("网络通信中...", "Helvetica Bold", 20);
    busy->setPosition(Point(240, 160));
    scene->addChild(busy);
    const PixelImage image = renderScene(canvas, scene);

    const Rect box = busy->boundingBox();
    const int inBox = litPixels(image, box);
    EXPECT_GT(inBox, 200) << "the characters were drawn";
    EXPECT_LT(inBox, box.size.width * box.size.height * 4 / 2) << "strokes, not blocks";
    EXPECT_EQ(litPixels(image, Rect(box.getMinX() - 40, box.getMinY(), 30, box.size.height)), 0);
    EXPECT_EQ(litPixels(image, Rect(box.getMinX(), box.getMaxY() + 10, box.size.width, 20)), 0);
}

TEST_F(LabelPixelTest, AChineseCharacterHasItsOwnShapeNotAMissingGlyphBox) {
    OffscreenCanvas canvas(480, 320);
    Scene* scene = Scene::create();
    LabelTTF* middle = LabelTTF::create("中", "Helvetica", 48);
    middle->setPosition(Point(240, 160));
    scene->addChild(middle);
    const PixelImage image = renderScene(canvas, scene);
    // Down one pixel column: the longest lit run and the number of runs.
    auto column = [&](int x) {
        int longest = 0, runs = 0, run = 0;
        for (int y = 100; y < 220; ++y) {
            const Color4B c = image.at(x, y);
            if (c.r + c.g + c.b > 300) {
                runs += run == 0 ? 1 : 0;
                longest = std::max(longest, ++run);
            } else {
                run = 0;
            }
        }
        return std::make_pair(longest, runs);
    };
    // The character's vertical stroke runs through its middle, longer than
    // its box is high; beside it the box's top and bottom edges cross with a
    // gap between. A missing-glyph box would be empty in the middle.
    EXPECT_GE(column(240).first, 36);
    EXPECT_EQ(column(230).second, 2);
}

TEST_F(LabelPixelTest, TextSitsInItsBoxByItsAlignmentAndWraps) {
    OffscreenCanvas canvas(480, 320);
    Scene* scene = Scene::create();
    struct Case {
        TextHAlignment alignment;
        float y;
    };
    const Case cases[] = {
        {TextHAlignment::Left, 280}, {TextHAlignment::Center, 220}, {TextHAlignment::Right, 160}};
    for (const Case& c : cases) {
        LabelTTF* label = LabelTTF::create("OK", "Marker Felt", 16, Size(300, 30), c.alignment,
                                           TextVAlignment::Center);
        label->setPosition(Point(240, c.y));
        scene->addChild(label);
    }
    // Wrapped inside 200 x 60: the text the download question asks with.
    LabelTTF* question =
        LabelTTF::create("有新资源需要更新下载。在下载过程中如果退出游戏，有可能导致下载失败。",
                         "Marker Felt", 14, Size(200, 60), TextHAlignment::Center);
    question->setPosition(Point(240, 60));
    scene->addChild(question);
    const PixelImage image = renderScene(canvas, scene);

    auto thirds = [&](float y) {
        const float left = 240 - 150;
        return std::vector<int>{litPixels(image, Rect(left, y - 15, 100, 30)),
                                litPixels(image, Rect(left + 100, y - 15, 100, 30)),
                                litPixels(image, Rect(left + 200, y - 15, 100, 30))};
    };
    for (int i = 0; i < 3; ++i) {
        const std::vector<int> lit = thirds(cases[i].y);
        for (int third = 0; third < 3; ++third) {
            if (third == i)
                EXPECT_GT(lit[third], 10) << "case " << i;
            else
                EXPECT_EQ(lit[third], 0) << "case " << i << ", third " << third;
        }
    }
    // Several lines within the box's width, none beside it.
    EXPECT_GT(litPixels(image, Rect(140, 30, 200, 20)), 20) << "a lower line";
    EXPECT_GT(litPixels(image, Rect(140, 70, 200, 20)), 20) << "the upper line";
    EXPECT_EQ(litPixels(image, Rect(100, 30, 35, 60)), 0);
    EXPECT_EQ(litPixels(image, Rect(345, 30, 35, 60)), 0);
}

TEST_F(LabelPixelTest, NumberStripsAndTheBitmapFontDrawTheirGlyphs) {
    OffscreenCanvas canvas(480, 320);
    Scene* scene = Scene::create();
    LabelAtlas* score = LabelAtlas::create("+120", "CoinLabelAtlas.png", 32, 32, '+');
    score->setPosition(Point(40, 200));
    scene->addChild(score);
    LabelBMFont* count = LabelBMFont::create("+20", "Fnt_Cooper.fnt");
    ASSERT_TRUE(count->hasFontMetrics()) << "the generated font was read";
    count->setPosition(Point(300, 100));
    scene->addChild(count);
    const PixelImage image = renderScene(canvas, scene);

    // Each of the four cells holds a glyph.
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_GT(litPixels(image, Rect(40 + 32.0f * cell, 200, 32, 32)), 15) << "cell " << cell;
    EXPECT_EQ(litPixels(image, Rect(40 + 32 * 4, 200, 32, 32)), 0);
    EXPECT_GT(litPixels(image, count->boundingBox()), 40);
    EXPECT_EQ(litPixels(image, Rect(count->boundingBox().getMaxX() + 2, 90, 30, 20)), 0);
}

}  // namespace
