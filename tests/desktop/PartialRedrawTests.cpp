// A window on SDL's software renderer draws again only the part of the
// picture that changed: each such frame must come out exactly as the same
// frame drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "orv/base/Dictionary.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/SdlRenderer.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"

using namespace orv;

namespace {

class PartialRedrawTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        DesktopWindowOptions options;
        options.renderDriver = "software";
        // Wider than three by two: borders at the sides, which a change
        // over the design area's edge also draws again.
        options.width = 1000;
        options.height = 640;
        ASSERT_TRUE(window.open(options)) << window.lastError();
        window.getRenderer()->setBorderColor(Color3B(255, 0, 255));
        window.setCaptureFrames(true);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameCard.plist");
    }
    void TearDown() override {
        Director::destroyInstance();
        window.close();
        DesktopTest::TearDown();
    }
    static Sprite* card(const char* frame, const Point& at, float degrees = 0) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
        sprite->setPosition(at);
        sprite->setRotation(degrees);
        return sprite;
    }
    // Pixels that differ between two pictures of the same size.
    static int differing(const PixelImage& a, const PixelImage& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
            count += a.pixels[i] != b.pixels[i];
        return count;
    }

    DesktopWindow window;
};

TEST_F(PartialRedrawTest, APictureRedrawnWhereItChangedLooksAsDrawnWhole) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(20, 90, 40, 255)));
    // A stock of tilted cards (their turned copies) for things to move over.
    for (int i = 0; i < 6; ++i)
        scene->addChild(card("card_back.png", Point(150.0f + 4 * i, 160), i % 2 ? 3.0f : -2.0f));
    Sprite* sliding = card("card_7.png", Point(120.3f, 150.6f), 4);
    scene->addChild(sliding);
    Sprite* turning = card("card_12.png", Point(330, 200));
    scene->addChild(turning);
    Sprite* flipping = card("card_1.png", Point(400, 100), -3);
    scene->addChild(flipping);
    Sprite* edge = card("card_back.png", Point(5, 250));
    scene->addChild(edge);
    LabelAtlas* digits = LabelAtlas::create("1:59", "CoinLabelAtlas.png", 32, 32, '+');
    digits->setPosition(Point(300, 280));
    scene->addChild(digits);
    // Sparks that show: the default effect draws nothing.
    Dictionary* look = Dictionary::create();
    look->setString("-1", "duration");
    look->setString("30", "maxParticles");
    look->setString("0.5", "particleLifespan");
    look->setString("360", "angleVariance");
    look->setString("60", "speed");
    look->setString("8", "startParticleSize");
    look->setString("1", "startColorAlpha");
    look->setString("1", "startColorRed");
    ParticleSystem* sparks = ParticleSystem::createWithDictionary(look);
    sparks->setPosition(Point(240, 60));
    scene->addChild(sparks);
    Director::getInstance()->runWithScene(scene);
    // The first sparks are out: from here on the frames hold the same calls.
    for (int i = 0; i < 3; ++i)
        window.step(1 / 60.0f);

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"a tilted card slides over the stock by part of a pixel",
         [&] { sliding->setPosition(sliding->getPosition() + Point(0.37f, 0.21f)); }},
        {"a card turns by part of a degree",
         [&] { turning->setRotation(turning->getRotation() + 0.7f); }},
        {"a tilted card shows another frame",
         [&] { flipping->setDisplayFrameWithName("card_2.png"); }},
        {"a card moves over the design area's edge",
         [&] { edge->setPosition(edge->getPosition() + Point(-3.5f, 0)); }},
        {"digits change", [&] { digits->setString("1:58"); }},
        {"sparks fly", [] {}},
        {"a card goes", [&] { sliding->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        window.step(1 / 60.0f);
        const PixelImage part = window.getLastFrame();
        const Rect drawn = window.getRenderer()->lastFramePixels();
        // The same frame again, drawn whole.
        window.redrawNextFrame();
        window.step(0);
        const PixelImage whole = window.getLastFrame();
        ASSERT_EQ(part.pixels.size(), whole.pixels.size());
        EXPECT_EQ(differing(part, whole), 0);
        if (std::string(c.name) != "a card goes") {
            EXPECT_LT(drawn.size.width * drawn.size.height, 1000.0f * 640 / 2)
                << "only the changed part is drawn again";
        }
    }
}

}  // namespace
