#pragma once
// Tracks the unit direction its object moves in, from its world position frame to frame.
#include "engine/core/core.h"

namespace game {

class KinematicVelocity : public engine::Behaviour {
    ENGINE_COMPONENT(KinematicVelocity)
public:
    engine::Vector3 velocity;  // unit direction of the last frame's motion; zero when it stood still
    engine::Vector3 newpos;    // the position this frame
    engine::Vector3 oldpos;    // the position the last frame

protected:
    void OnStart() override { oldpos = transform()->position(); }
    void OnUpdate() override;
};

}  // namespace game
