/*
 * Checks the sizes that system-font, atlas and bitmap-font labels report, the cells and glyph
 * rectangles they lay out, and what the bitmap-font parser accepts. The fixture records the live
 * object count before a test and compares it after the Director is destroyed, so a label that
 * outlives its test fails it. Most expectations are worked out by hand from the font size, cell
 * size or font description given in the test. Labels that are never put in a scene are dropped by
 * clearing the autorelease pool at the end of the test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/render/RecordingRenderer.h"
#include "orv/scene/BitmapFontConfiguration.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Scene.h"

using namespace orv;

namespace {

class LabelTest : public ::testing::Test {
protected:
    // The baseline must be taken before the test body creates anything, because TearDown treats
    // any difference from it as a leak.
    void SetUp() override { baseline_ = Ref::liveObjectCount(); }
    void TearDown() override {
        // The Director goes first: whatever it still holds, such as a running scene and its
        // labels, would otherwise be counted as leaked.
        Director::destroyInstance();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "labels leaked";
    }
    long baseline_ = 0;
};

// Sizes are products of floats such as 0.6f * 18, so they are compared with a tolerance instead of
// exactly. The text in what names the failing case.
void expectSize(const Node* node, float width, float height, const std::string& what) {
    EXPECT_NEAR(node->getContentSize().width, width, 1e-3) << what;
    EXPECT_NEAR(node->getContentSize().height, height, 1e-3) << what;
}

// A two-glyph font: 'A' and 'B' with a kerning pair, on one page.
const char* kFont =
    "info face=\"Cooper Std\" size=32 bold=0\n"
    "common lineHeight=37 base=29 scaleW=256 scaleH=256 pages=1\n"
    "page id=0 file=\"Fnt_Cooper.png\"\n"
    "chars count=3\n"
    "char id=65 x=2 y=4 width=20 height=25 xoffset=1 yoffset=4 xadvance=22 page=0\n"
    "char id=66 x=30 y=4 width=18 height=25 xoffset=0 yoffset=4 xadvance=19 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-3\n";

}  // namespace

TEST_F(LabelTest, SystemFontMetricsCountCodePointsPerLine) {
    char penalty[16];
    std::snprintf(penalty, sizeof penalty, "-%d秒", 1);
    struct Case {
        std::string text;
        float fontSize;
        float width;
        float height;
    } cases[] = {
        {"Score", 20, 5 * 12, 24},
        // Two ASCII characters and one Chinese character.
        {penalty, 18, 2 * 0.6f * 18 + 18, 1.2f * 18},
        {"网络通信中...", 20, 5 * 20 + 3 * 12, 24},
        // The widest line counts; a trailing line break adds an empty line.
        {"ab\n宝剑宝", 10, 30, 24},
        {"宝\n", 10, 10, 24},
        {"", 18, 0, 0},
        // A damaged sequence counts one character per byte: 0xE5 0xAE cut
        // short by an 'x', then a stray continuation byte.
        {std::string("a\xE5\xAE") + "x" + "\x80", 10, 2 * 6 + 3 * 10, 12},
    };
    for (const Case& c : cases) {
        LabelTTF* label = LabelTTF::create(c.text, "Helvetica Bold", c.fontSize);
        expectSize(label, c.width, c.height, c.text);
    }
    AutoreleasePool::getInstance()->clear();
}

TEST_F(LabelTest, SystemFontDimensionsOverrideTheEstimateAndSettersMeasureAgain) {
    LabelTTF* box = LabelTTF::create("有新资源需要更新下载。", "Marker Felt", 14, Size(200, 60),
                                     TextHAlignment::Center, TextVAlignment::Center);
    // Both dimensions are given, so the text plays no part in the size, and setString("x") below
    // must leave the box at 200 x 60.
    expectSize(box, 200, 60, "box");
    EXPECT_EQ(box->getVerticalAlignment(), TextVAlignment::Center);
    box->setString("x");
    expectSize(box, 200, 60, "box after setString");

    LabelTTF* wide =
        LabelTTF::create("abc", "Helvetica Bold", 10, Size(100, 0), TextHAlignment::Left);
    // A zero dimension means "not fixed": the width is the given 100, while the height falls back
    // to the estimate, 1.2 * 10 = 12.
    expectSize(wide, 100, 12, "width only");

    LabelTTF* label = LabelTTF::create("0%", "Helvetica Bold", 15);
    label->setString("100.0%");
    // Six characters at 0.6 * 15 = 9 each make 54, and the height is 1.2 * 15 = 18. A size kept
    // from the two-character "0%" would be 18 wide.
    expectSize(label, 6 * 9, 18, "setString");
    label->setFontSize(20);
    expectSize(label, 6 * 12, 24, "setFontSize");
    label->setFontSize(-3);
    // A negative font size measures as nothing; carrying it through the estimate would give a
    // negative width and height.
    expectSize(label, 0, 0, "negative font size");
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    AutoreleasePool::getInstance()->clear();
}

TEST_F(LabelTest, AtlasLabelMeasuresItsBytesAndDrawsTheirCells) {
    LabelAtlas* coins = LabelAtlas::create("+12", "CoinLabelAtlas.png", 32, 32, '+');
    ASSERT_NE(coins, nullptr);
    expectSize(coins, 96, 32, "+12");
    coins->setString("+1250");
    expectSize(coins, 160, 32, "+1250");
    coins->setString("");
    // Unlike an empty system-font label, which is 0 x 0, an empty atlas label keeps the height of
    // its cells.
    expectSize(coins, 0, 32, "empty");

    LabelAtlas* combo = LabelAtlas::create("07", "ComboLabelAtlas.png", 15, 20, '0');
    EXPECT_EQ(combo->cellAt(0), 0);
    // The cell number is the byte's distance from the first character of the atlas: '7' - '0' = 7.
    EXPECT_EQ(combo->cellAt(1), 7);
    combo->setString("/9");  // '/' lies before the first cell: a gap
    EXPECT_EQ(combo->cellAt(0), -1);

    RecordingRenderer recorder;
    Director::getInstance()->setRenderer(&recorder);
    Scene* scene = Scene::create();
    scene->addChild(combo);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(0);
    const DrawRecord* run = recorder.find(combo);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->kind, DrawRecord::Kind::GlyphRun);
    EXPECT_EQ(run->detail, "ComboLabelAtlas.png");
    // "/9" has two bytes but draws one cell, since '/' has none. The gap still takes its 15 units,
    // so the run's rectangle is 30 wide.
    EXPECT_EQ(run->items, 1u);
    EXPECT_EQ(run->worldRect, Rect(0, 0, 30, 20));

    // A cell without area is refused.
    setAssertHandler([](const std::string&) {});
    EXPECT_EQ(LabelAtlas::create("1", "x.png", 0, 20, '0'), nullptr);
    // The silent handler set above must not stay in place, or failed asserts in later tests would
    // go unnoticed.
    resetAssertHandler();
}

TEST_F(LabelTest, BitmapFontLaysOutAdvancesKerningAndLines) {
    auto font = std::make_shared<BitmapFontConfiguration>();
    ASSERT_TRUE(BitmapFontConfiguration::parse(kFont, font.get()));
    EXPECT_EQ(font->getLineHeight(), 37);
    EXPECT_EQ(font->glyphCount(), 3u);
    ASSERT_EQ(font->getPages().size(), 1u);
    EXPECT_EQ(font->getPages()[0], "Fnt_Cooper.png");

    LabelBMFont* label = LabelBMFont::createWithConfiguration("AB A", "Fnt_Cooper.fnt", font);
    // 22 - 3 + 19 + 8 + 22; a character the font lacks adds nothing.
    expectSize(label, 68, 37, "AB A");
    ASSERT_EQ(label->getGlyphs().size(), 3u);  // the space has no cell
    // This refers into the label's own glyph list, so it is read before the setString below lays
    // the text out again.
    const GlyphRunDraw::Glyph& b = label->getGlyphs()[1];
    EXPECT_EQ(b.source, Rect(30, 4, 18, 25));
    // Pen at 19, top of the line at 37, 4 below it, 25 high.
    EXPECT_EQ(b.target, Rect(19, 8, 18, 25));

    label->setString("A\nBé");
    // 'A' advances 22; 'B' advances 19 and the unknown 'é' adds nothing, so the first line is the
    // widest. Two lines of 37 make 74.
    expectSize(label, 22, 74, "two lines");
    // The last line has its top at 37, so 'B' sits at 37 - 4 - 25 = 8, as it did in the one-line
    // text.
    EXPECT_EQ(label->getGlyphs()[1].target.origin.y, 8);

    // Without the font's metrics the size is estimated.
    LabelBMFont* estimated = LabelBMFont::createWithConfiguration("+15", "Missing.fnt", nullptr);
    EXPECT_FALSE(estimated->hasFontMetrics());
    // Three characters at 12 by 24 are the figures the system-font estimate gives at size 20.
    expectSize(estimated, 36, 24, "estimated");
    AutoreleasePool::getInstance()->clear();
}

TEST_F(LabelTest, BitmapFontParserRefusesTextThatIsNotAFont) {
    BitmapFontConfiguration font;
    // None of these texts states a positive line height, and that is enough to refuse them, even
    // where a char line is present.
    const char* notFonts[] = {"", "<html>404</html>", "common lineHeight=0\n", "char id=65 x=1\n"};
    for (const char* text : notFonts)
        EXPECT_FALSE(BitmapFontConfiguration::parse(text, &font)) << text;
    // Unknown lines and missing numbers are tolerated.
    ASSERT_TRUE(BitmapFontConfiguration::parse(
        "junk line\ncommon lineHeight=20\nchar id=48 xadvance=10\nchar\n", &font));
    // The check on the pointer has to stop the test, as the next lines read through it. Id 48 is
    // '0'; its missing width reads as 0, and the bare "char" line does not make the parse fail.
    ASSERT_NE(font.glyph('0'), nullptr);
    EXPECT_EQ(font.glyph('0')->xAdvance, 10);
    EXPECT_EQ(font.glyph('0')->width, 0);
    EXPECT_EQ(font.kerning('0', '0'), 0);
}
