#pragma once
// Keeps the last frame time in a static for the smoothing helper, which eases a value towards a target at a
// rate independent of the frame rate.
#include "engine/core/core.h"

namespace game {

class SmoothTransaction : public engine::Behaviour {
    ENGINE_COMPONENT(SmoothTransaction)
public:
    static inline float deltaTime = 0;  // the last frame time seen by any instance

    // Moves outputTo towards `to` by the share clamp(deltaTime * speed, 0, 1) of the gap.
    static void SmoothTransactionFloatLerpUpdate(float to, float speed, float& outputTo) {
        outputTo = outputTo + (to - outputTo) * engine::Mathf::Clamp01(deltaTime * speed);
    }

protected:
    void OnUpdate() override { deltaTime = engine::Time::deltaTime; }
};

}  // namespace game
