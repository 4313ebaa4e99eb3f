/*
 * Runs IsSoftwareGl over sample GL renderer names and checks which count as drawing on the CPU.
 */
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoiceTest, OpenGlOnTheCpuIsToldFromAGraphicsCard) {
    struct Case {
        const char* glRenderer;
        bool onTheCpu;
    };
    // LLVM appears in both the llvmpipe name and the AMD card's, so that word alone cannot decide.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RendererChoice::IsSoftwareGl(c.glRenderer), c.onTheCpu) << c.glRenderer;
    }
}

}  // namespace
