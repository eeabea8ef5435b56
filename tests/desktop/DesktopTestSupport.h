#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "orv/base/Ref.h"
#include "orv/desktop/OffscreenCanvas.h"
#include "orv/desktop/PixelImage.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"
#include "orv/services/EngineServices.h"
#include "orv/services/FileUtils.h"

// The pixel of a design point on a canvas laid out as the director says;
// also for fixtures that do not derive from DesktopTest.
inline orv::Color4B designPixel(const orv::PixelImage& image, const orv::Point& design) {
    const orv::Director* director = orv::Director::getInstance();
    const orv::Rect viewport = director->getViewport();
    const float x = viewport.origin.x + design.x * director->getScaleX();
    const float y = image.height - (viewport.origin.y + design.y * director->getScaleY());
    return image.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

// Design points of `area`, every half point, whose colour is near white:
// written text.
inline int whitePixelsIn(const orv::PixelImage& image, const orv::Rect& area) {
    int count = 0;
    for (float x = area.getMinX(); x < area.getMaxX(); x += 0.5f) {
        for (float y = area.getMinY(); y < area.getMaxY(); y += 0.5f) {
            const orv::Color4B c = designPixel(image, orv::Point(x, y));
            if (c.r > 220 && c.g > 220 && c.b > 220)
                ++count;
        }
    }
    return count;
}

// What the screen tests judge colours by; a fixture takes them in as a base.
struct ColorMeasures {
    // The grey level of a colour: the mean of its channels.
    static int brightness(const orv::Color4B& c) { return (c.r + c.g + c.b) / 3; }
    // How far apart two colours are, channel by channel.
    static int distance(const orv::Color4B& a, const orv::Color4B& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

// Draws one more frame and returns its picture; with
// ORV_DESKTOP_TEST_PICTURES=folder the picture is kept there as NAME.png.
inline orv::PixelImage shootScreen(const orv::OffscreenCanvas& canvas, const char* name) {
    orv::Director::getInstance()->mainLoop(0);
    orv::PixelImage image = canvas.capture();
    if (const char* folder = std::getenv("ORV_DESKTOP_TEST_PICTURES"))
        image.savePng(std::string(folder) + "/" + name + ".png");
    return image;
}

// Every desktop test starts from a fresh director and caches, finds the
// placeholder art the build drew, and checks that everything it made is
// released when the scene is torn down.
class DesktopTest : public ::testing::Test, protected ColorMeasures {
protected:
    void SetUp() override {
        baseline_ = orv::Ref::liveObjectCount();
        orv::EngineServices::start({{}, {ORV_TEST_ART_DIR}});
    }

    void TearDown() override {
        // Also drains what the test left autoreleased.
        orv::EngineServices::shutdown();
        EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects outlived their scene";
    }

    // Runs the scene for a few frames on the canvas and returns its picture.
    static orv::PixelImage renderScene(orv::OffscreenCanvas& canvas, orv::Scene* scene,
                                       int frames = 2) {
        orv::Director* director = orv::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->runFrames(frames);
        orv::PixelImage image = canvas.capture();
        // ORV_DESKTOP_TEST_PICTURES=folder keeps every picture a test judged.
        if (const char* folder = std::getenv("ORV_DESKTOP_TEST_PICTURES")) {
            const ::testing::TestInfo* test =
                ::testing::UnitTest::GetInstance()->current_test_info();
            image.savePng(std::string(folder) + "/" + test->test_suite_name() + "." + test->name() +
                          ".png");
        }
        return image;
    }

    // The pixel of a design point on a canvas laid out as the director says.
    static orv::Color4B pixelAt(const orv::PixelImage& image, const orv::Point& design) {
        return designPixel(image, design);
    }

private:
    long baseline_ = 0;
};

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class DesktopTestFolder {
public:
    DesktopTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-desk-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern + "/";
    }
    ~DesktopTestFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    DesktopTestFolder(const DesktopTestFolder&) = delete;
    DesktopTestFolder& operator=(const DesktopTestFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

::testing::AssertionResult colorNear(const orv::Color4B& actual, const orv::Color4B& expected,
                                     int tolerance);
