// Frame time as the engine measured it for the current frame.
#pragma once

#include <cstdint>

namespace Vorn::Platform {

struct Time {
    float deltaTime = 0;                // scaled by timeScale
    float unscaledDeltaTime = 0;        // wall-clock seconds since the previous frame, capped
    float timeScale = 1;                // 0 freezes scaled time; an ad slows the game with it
    float maximumDeltaTime = 1.0f / 3;  // a stall longer than this counts as this long
    double time = 0;                    // scaled seconds since the engine started
    double unscaledTime = 0;            // unscaled seconds since the engine started
    int64_t frameCount = 0;

    // The time of the static `Time` the game reads: the running engine's.
    static const Time& current();
};

}  // namespace Vorn::Platform
