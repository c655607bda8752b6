// Which GL renderers the window shows through shared memory: only those drawing on the CPU,
// where reading the changed boxes back is cheaper than the whole swap.
#include <gtest/gtest.h>

#include "surface/X11ShmPresenter.h"

namespace {

TEST(PresentPath, OnlyRasterisersOnTheCpuAreShownThroughSharedMemory) {
    const struct {
        const char* renderer;
        bool onTheCpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::drawsOnTheCpu(c.renderer), c.onTheCpu) << c.renderer;
    }
}

}  // namespace
