#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>

namespace {

using Vorn::Platform::SdlBackend;
using Size = SdlBackend::WindowSize;

// A window asked for larger than the display can show opens at what the usable area holds.
TEST(SdlBackendTest, TheWindowIsCappedAtTheDisplaysUsableArea) {
    const struct {
        Size wanted, usable, opened;
    } cases[] = {
        {{540, 960}, {1920, 1050}, {540, 960}},
        {{16384, 16384}, {1920, 1050}, {1920, 1050}},
        {{540, 1200}, {1920, 1050}, {540, 1050}},
        {{2560, 600}, {1920, 1050}, {1920, 600}},
        {{1920, 1050}, {1920, 1050}, {1920, 1050}},
        {{16384, 16384}, {0, 0}, {16384, 16384}},  // no area known: nothing to cap to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted.width) + "x" + std::to_string(c.wanted.height));
        EXPECT_EQ(SdlBackend::FitWindow(c.wanted, c.usable), c.opened);
    }
}

}  // namespace
