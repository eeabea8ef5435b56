// Which OpenGL renderers a window leaves for SDL's software renderer.
#include <gtest/gtest.h>

#include "WindowRenderer.h"

namespace {

TEST(WindowRendererTest, OnlySoftwareRasterisersGiveWayToTheSoftwareRenderer) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The AMD row also has "LLVM" in its name, so that word alone cannot decide; "llvmpipe" can.
    // An empty name counts as no software rasteriser, so a window without a renderer string keeps
    // its OpenGL.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
