#pragma once
// The robot's particle effects and effect objects.
#include <string>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

namespace content::robot {

struct BurstLook {
    engine::Color colour;
    int count = 20;
    float speed = 3;
    float lifetime = 0.6f;
    float size = 0.2f;
    float gravity = 0;
    engine::ParticleSystemShapeType shape = engine::ParticleSystemShapeType::Sphere;
};

// A one-shot burst played by code (or by an animation event): no loop, not played on activation.
engine::ParticleSystem* AddBurst(const std::string& name, engine::GameObject* parent,
                                 const engine::Vector3& position, const BurstLook& look);
// A looping emitter that plays while its object is shown.
engine::ParticleSystem* AddLoop(const std::string& name, engine::GameObject* parent,
                                const engine::Vector3& position, const BurstLook& look, float rate);

// The shield boost's bubble round the robot (hidden until a shield pickup pops it up) and its sparkle.
struct ShieldEffect {
    engine::GameObject* bubble = nullptr;
    engine::ParticleSystem* particle = nullptr;
};
ShieldEffect BuildShieldEffect(engine::GameObject* root);
// The speed boost's streaks behind the robot and a glowing ring at its feet (hidden until a speed pickup).
engine::GameObject* BuildSpeedEffect(engine::GameObject* root);

// Builds the template of the part-collection sparks (a burst that plays when a copy is made).
void BuildPartCollectSparkTemplate(engine::GameObject* root);

}  // namespace content::robot
