/*
 * Turns the compact BurstLook description into configured particle systems, and assembles the
 * shield, speed and part-collection effects from them and from primitive shapes. AddBurst and
 * AddLoop share Configure for the look and then set the timing and emission themselves. The shield
 * and speed objects are returned inactive with their emitters beneath them, so activating the one
 * object shows the whole effect.
 */
#include "content/robot/robot_effects.h"

#include "content/robot/robot_shapes.h"
#include "game/foundation/particle_effect.h"

namespace content::robot {

using engine::GameObject;
using engine::ParticleSystem;

namespace {

void Configure(ParticleSystem& ps, const BurstLook& look) {
    ps.main.startColor = look.colour;
    ps.main.startSpeed = engine::MinMaxCurve(look.speed * 0.5f, look.speed);
    ps.main.startLifetime = engine::MinMaxCurve(look.lifetime * 0.6f, look.lifetime);
    ps.main.startSize = engine::MinMaxCurve(look.size * 0.6f, look.size);
    ps.main.gravityModifier = look.gravity;
    ps.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps.shape.shapeType = look.shape;
    ps.shape.radius = 0.2f;
    ps.colorOverLifetime.enabled = true;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.endMultiplier = 0.2f;
}

}  // namespace

ParticleSystem* AddBurst(const std::string& name, GameObject* parent, const engine::Vector3& position,
                         const BurstLook& look) {
    GameObject* node = Node(name, parent, position);
    auto* ps = node->AddComponent<ParticleSystem>();
    Configure(*ps, look);
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = look.lifetime;
    ps->emission.rateOverTime = 0;
    // With the rate at zero, this single burst at time 0 is the sole source of particles.
    ps->emission.bursts = {{0, look.count, 1, 0.01f}};
    return ps;
}

// look.count has no effect on a loop; the rate decides. The shield's 12 per second, living 0.8 s
// at most, keep about ten particles in the air.
ParticleSystem* AddLoop(const std::string& name, GameObject* parent, const engine::Vector3& position,
                        const BurstLook& look, float rate) {
    GameObject* node = Node(name, parent, position);
    auto* ps = node->AddComponent<ParticleSystem>();
    Configure(*ps, look);
    ps->main.loop = true;
    ps->main.playOnAwake = true;
    ps->main.duration = 1;
    ps->emission.rateOverTime = rate;
    return ps;
}

ShieldEffect BuildShieldEffect(GameObject* root) {
    ShieldEffect shield;
    shield.bubble = Shape("ShieldEffect", root, Primitive::Sphere, {0, 1.05f, 0}, {2.3f, 2.5f, 2.3f},
                          engine::Color(0.3f, 0.75f, 1.f, 0.28f), {0, 0, 0}, engine::ShaderKind::Transparent);
    shield.particle = AddLoop("ShieldParticle", shield.bubble, {0, 0, 0},
                              {engine::Color(0.5f, 0.9f, 1.f, 0.8f), 0, 0.3f, 0.8f, 0.12f}, 12);
    shield.bubble->SetActive(false);
    return shield;
}

GameObject* BuildSpeedEffect(GameObject* root) {
    const engine::Color gold(1.f, 0.85f, 0.2f, 0.9f);
    GameObject* speed = Node("SpeedEffect", root, {0, 0, 0});
    // The half turn about y points the cone backwards, so the streaks trail behind the robot.
    GameObject* trail = Node("SpeedTrail", speed, {0, 0.2f, -0.3f}, {0, 180, 0});
    AddLoop("Streaks", trail, {0, 0, 0},
            {gold, 0, 2.5f, 0.35f, 0.18f, 0, engine::ParticleSystemShapeType::Cone}, 30);
    Shape("SpeedRing", speed, Primitive::Cylinder, {0, 0.02f, 0}, {1.3f, 0.01f, 1.3f},
          engine::Color(1.f, 0.8f, 0.15f, 0.35f), {0, 0, 0}, engine::ShaderKind::Transparent);
    speed->SetActive(false);
    return speed;
}

void BuildPartCollectSparkTemplate(GameObject* root) {
    auto* ps = root->AddComponent<ParticleSystem>();
    Configure(*ps, {engine::Color(1.f, 0.9f, 0.3f), 14, 3.5f, 0.45f, 0.14f, 0.3f});
    ps->main.loop = false;
    ps->main.playOnAwake = true;
    ps->main.duration = 0.45f;
    ps->emission.rateOverTime = 0;
    // The 14 repeats the count in the look above, which Configure ignores, so this is the number
    // that takes effect.
    ps->emission.bursts = {{0, 14, 1, 0.01f}};
    root->AddComponent<game::ParticleEffect>();  // a spent spark goes off until it is used again
}

}  // namespace content::robot
