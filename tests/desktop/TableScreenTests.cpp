// A dealt game on the screen: the table rendered and judged by its pixels,
// and a card collected by a mouse click in a real window.
#if __has_include("GameScene/GameLayer.h")

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "DesktopTestSupport.h"
#include "orv/base/Array.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/SdlRenderer.h"
#include "table/GameTableFixture.h"

using namespace orv;

namespace {

const Color4B kBorder(255, 0, 255, 255);

class DesktopTableTest : public GameTableFixture {
protected:
    void SetUp() override {
        GameTableFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }

    static Color4B pixelOf(const PixelImage& image, const Point& design) {
        return designPixel(image, design);
    }

    // A bundle whose top card the open card of slot 0 takes, or -1.
    int collectableBundle() const {
        for (int i = 0; i < 7; ++i) {
            if (topKind(i) && GameManager::cardObjectTogetherForCardKind(slotKind(0), topKind(i)))
                return i;
        }
        return -1;
    }
};

TEST_F(DesktopTableTest, ADealtTableShowsSevenFacesTheStockBackAndTheBorder) {
    OffscreenCanvas canvas(960, 800);
    canvas.getRenderer()->setBorderColor(Color3B(kBorder.r, kBorder.g, kBorder.b));
    dealLevel(-4);
    startGame();
    Director::getInstance()->mainLoop(0);
    const PixelImage image = canvas.capture();
    if (const char* folder = std::getenv("ORV_DESKTOP_TEST_PICTURES"))
        image.savePng(std::string(folder) + "/dealt-table.png");

    for (int i = 0; i < 7; ++i) {
        const Point at = bundle(i)->getTopCard()->getCardWorldPos();
        EXPECT_NEAR(at.x, 35 + 68 * i, 3) << "bundle " << i;
        EXPECT_NEAR(at.y, 150, 3) << "bundle " << i;
        // The paper of the face, away from the rank and suit.
        const Color4B paper = pixelOf(image, at + Point(-14, -28));
        EXPECT_GT(paper.r, 200) << "bundle " << i;
        EXPECT_GT(paper.g, 200) << "bundle " << i;
        EXPECT_GT(paper.b, 200) << "bundle " << i;
    }
    ASSERT_NE(flop()->getTopCard(), nullptr);
    const Color4B back = pixelOf(image, flop()->getTopCard()->getCardWorldPos());
    EXPECT_GT(back.b, back.r + 40) << "the stock shows the card back";
    // The window is taller than 3:2: bands above and below are border.
    EXPECT_TRUE(colorNear(image.at(480, 20), kBorder, 0));
    EXPECT_TRUE(colorNear(image.at(480, 780), kBorder, 0));
    EXPECT_FALSE(colorNear(pixelOf(image, Point(240, 160)), kBorder, 0));
}

// How far a picture strays from another: pixels off by more than a
// rounding step, and the largest difference of a colour channel.
struct PictureDifference {
    int pixels = 0;
    int largest = 0;
};

PictureDifference compare(const PixelImage& a, const PixelImage& b) {
    PictureDifference difference;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Color4B p = a.at(x, y), q = b.at(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            difference.pixels += d > 2 ? 1 : 0;
            difference.largest = std::max(difference.largest, d);
        }
    }
    return difference;
}

// The stock draws only the cards that can show; the picture is the one
// drawn with every stock card shown, before and after cards are dealt. A
// card of its own tilt lying further down only deepens the soft rim of the
// cards above by a few shades at a few pixels; a card left out that peeks
// out under another tilt would change hundreds of pixels by far more.
TEST_F(DesktopTableTest, TheStockLooksAsWithEveryCardDrawnBeforeAndAfterDeals) {
    OffscreenCanvas canvas(960, 640);
    dealLevel(-4);
    startGame();
    Array* stock = flop()->getFlopCardsArray();
    auto visibleCards = [stock] {
        std::size_t shown = 0;
        for (std::size_t i = 0; i < stock->count(); ++i)
            shown += static_cast<Node*>(stock->data()[i])->isVisible() ? 1 : 0;
        return shown;
    };
    auto differenceFromEveryCard = [&] {
        Director::getInstance()->mainLoop(0);
        const PixelImage drawn = canvas.capture();
        for (std::size_t i = 0; i < stock->count(); ++i)
            static_cast<Node*>(stock->data()[i])->setVisible(true);
        Director::getInstance()->mainLoop(0);
        const PixelImage everyCard = canvas.capture();
        flop()->updateStockVisibility();
        return compare(drawn, everyCard);
    };
    const std::size_t dealt = stock->count();
    ASSERT_GE(dealt, 40u);
    EXPECT_LT(visibleCards(), dealt * 3 / 4);
    for (int deal = 0; deal <= 12; ++deal) {
        if (deal > 0) {
            const std::size_t before = stock->count();
            flop()->runFlopCardStart();
            ASSERT_TRUE(runUntil([this] { return tableIdle(); }, 3.0f));
            ASSERT_LT(stock->count(), before);
        }
        const PictureDifference difference = differenceFromEveryCard();
        EXPECT_LE(difference.pixels, 64) << "after " << deal << " deals";
        EXPECT_LE(difference.largest, 32) << "after " << deal << " deals";
    }
}

class DesktopTableWindowTest : public DesktopTableTest {
protected:
    void SetUp() override {
        DesktopTableTest::SetUp();
        DesktopWindowOptions options;
        options.renderDriver = "software";
        ASSERT_TRUE(window.open(options)) << window.lastError();
    }
    void TearDown() override {
        window.close();
        DesktopTableTest::TearDown();
    }

    // Where a design point lies in the window, in the window's own points.
    SDL_Point windowPoint(const Point& design) const {
        const Director* director = Director::getInstance();
        const Rect viewport = director->getViewport();
        const Size output = window.getOutputSize(), size = window.getWindowSize();
        const float px = viewport.origin.x + design.x * director->getScaleX();
        const float py = output.height - (viewport.origin.y + design.y * director->getScaleY());
        return {static_cast<int>(px * size.width / output.width),
                static_cast<int>(py * size.height / output.height)};
    }

    void click(const SDL_Point& at) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(window.getSdlWindow());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = at.x;
            event.button.y = at.y;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        }
    }

    DesktopWindow window;
};

TEST_F(DesktopTableWindowTest, AMouseClickOnACollectableCardCollectsIt) {
    dealLevel(-4);
    startGame();
    window.resize(1000, 560);
    int target = collectableBundle();
    // Flop until the open card takes a table card.
    for (int flops = 0; target < 0 && flops < 20; ++flops) {
        tapStock();
        ASSERT_TRUE(runUntil([this] { return tableIdle(); }, 5.0f));
        target = collectableBundle();
    }
    ASSERT_GE(target, 0) << "no collectable card in 20 flops";
    const int kind = topKind(target);
    const int before = cardsLeft();

    click(windowPoint(bundle(target)->getTopCard()->getCardWorldPos()));
    window.step(kFrame);
    ASSERT_TRUE(runUntil([this] { return tableIdle(); }, 5.0f));
    EXPECT_EQ(cardsLeft(), before - 1) << "the clicked card left its bundle";
    EXPECT_EQ(slotKind(0), kind) << "and became the open card";
}

}  // namespace

#endif  // the game library is built in
