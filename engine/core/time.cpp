/*
 * Puts the clocks, step sizes and flags in Time back to the values they have at program start.
 */
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.f / 3.f;
    timeScale = 1;
    time = unscaledTime = fixedTime = 0;
    frameCount = 0;
    inFixedTimeStep = false;
    timeAsDouble = unscaledTimeAsDouble = fixedTimeAsDouble = 0;
}

}  // namespace engine
