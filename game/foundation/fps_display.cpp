#include "game/foundation/fps_display.h"

#include <cmath>

#include <fmt/format.h>

namespace game {

void FPSDisplay::OnStart() {
    uguiText = GetComponent<engine::Text>();
    timeleft = updateInterval;
}

void FPSDisplay::OnUpdate() {
    timeleft -= engine::Time::deltaTime;
    // The scale over the scaled frame time is one over the real frame time; taken that way a paused game
    // (both zero) still counts its frames instead of summing 0 / 0.
    if (engine::Time::unscaledDeltaTime > 0) {
        accum += 1.f / engine::Time::unscaledDeltaTime;
        ++frames;
    }
    if (timeleft > 0) return;

    if (frames > 0) {
        currentFPS = accum / static_cast<float>(frames);
        average += (std::abs(currentFPS) - average) * 0.1f;
        const float step = std::min(average * medianLearnrate, std::abs(currentFPS - median));
        median += currentFPS > median ? step : -step;
        const float shown = showMedian ? median : currentFPS;
        if (uguiText) uguiText->text = fmt::format("{:.2f} FPS ({:.1f} ms)", shown, 1000.f / shown);
    }
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

}  // namespace game
