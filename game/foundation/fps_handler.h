#pragma once
// Sets the application's target frame rate when its object is created.
#include "engine/core/core.h"

namespace game {

class FPSHandler : public engine::Behaviour {
    ENGINE_COMPONENT(FPSHandler)
public:
    int fps = 60;  // frames per second asked of the platform

protected:
    void OnCreate() override { engine::Application::targetFrameRate = fps; }
};

}  // namespace game
