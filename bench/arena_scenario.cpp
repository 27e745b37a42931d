// arena-bench: one fixed arena scenario on the engine's components, timed, so that it can be run beside the
// same scenario written for other engines. `arena-bench [N [T]] [--stats]`; see bench/arena_rules.h.
#include <chrono>
#include <cstdio>

#include "bench/arena_director.h"
#include "bench/arena_options.h"
#include "bench/arena_projectile.h"
#include "bench/arena_robot.h"
#include "bench/arena_rules.h"
#include "bench/arena_stats.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace arena {
namespace {

using namespace engine;

// A uniform random point of the horizontal disc of that radius, at height y.
Vector3 RandomPointInDisc(float radius, float y) {
    const Vector2 p = Random::insideUnitCircle() * radius;
    return {p.x, y, p.y};
}

// Needs a live director: Instance is set in its OnCreate, so nothing may count before BuildArena
// has created it.
ArenaStats& Stats() {
    return ArenaDirector::Instance->stats;
}

}  // namespace

// --- director ------------------------------------------------------------------------------------------

void ArenaDirector::FillPool(int count) {
    // Each new projectile goes straight to the idle list. poolSize_ only grows, since it also
    // counts the projectiles in flight.
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Projectile");
        go->layer = kProjectileLayer;
        go->SetActive(false);  // components are created on first launch
        auto* body = go->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = kProjectileRadius;
        sphere->isTrigger = true;
        idle_.push_back(go->AddComponent<ArenaProjectile>());
        ++poolSize_;
    }
}

void ArenaDirector::Fire(ArenaRobot& shooter, const Vector3& aimPoint) {
    // Growing by one keeps back() valid; calling it on an empty vector would be undefined.
    if (idle_.empty()) FillPool(1);
    Ref<ArenaProjectile> projectile = idle_.back();
    idle_.pop_back();
    if (!projectile) return;  // a pooled object was destroyed behind our back; nothing to fire
    const Vector3 origin = shooter.position();
    Vector3 direction = (aimPoint - origin).normalized();
    // With the target exactly at the shooter's centre there is no direction to normalize. A zero
    // velocity would leave the projectile hanging in place, so it flies straight ahead instead.
    if (direction == Vector3::zero()) direction = shooter.transform()->forward();
    ++stats.shots;
    projectile->Launch(shooter, origin, direction);
}

// Does not check for duplicates: a projectile released twice would be in the list twice and could
// be launched again while still flying. Remove's callers prevent that by testing flying_ first.
void ArenaDirector::Release(ArenaProjectile& projectile) {
    projectile.gameObject()->SetActive(false);
    idle_.push_back(&projectile);
}

// --- robot ---------------------------------------------------------------------------------------------

void ArenaRobot::OnCreate() {
    body_ = GetComponent<Rigidbody>();
    health = kMaxHealth;
    if (!body_) Debug::LogError("ArenaRobot: the robot has no Rigidbody; it will not move");
}

void ArenaRobot::PickDestination() {
    destination = RandomPointInDisc(kDestinationRadius, kRobotCentreY);
}

// Counts the kill only on the hit that crosses zero. At 35 a hit, health goes 100, 65, 30, -5, so
// the third hit kills; a fourth one landing before the respawn adds no second kill.
void ArenaRobot::TakeDamage(float damage) {
    const bool wasAlive = health > 0;
    health -= damage;
    if (wasAlive && health <= 0) ++Stats().kills;
}

void ArenaRobot::OnUpdate() {
    Steer();
}

void ArenaRobot::Steer() {
    if (!body_) return;
    const Vector3 here = position();
    Vector3 toGoal = destination - here;
    toGoal.y = 0;
    // Compares squares to save a root: 0.3 becomes 0.09. The next point is chosen in the same
    // frame, so the robot does not pause on arrival.
    if (toGoal.sqrMagnitude() < kArrivalDistance * kArrivalDistance) {
        PickDestination();
        toGoal = destination - here;
        toGoal.y = 0;
    }
    const float distance = toGoal.magnitude();
    if (distance < 1e-5f) return;  // standing on the new point: keep the last heading this frame
    const Vector3 heading = toGoal / distance;
    const float fall = body_->velocity().y;  // gravity keeps working
    body_->SetVelocity({heading.x * kRobotSpeed, fall, heading.z * kRobotSpeed});
    // The heading has no vertical part, so this turns the robot about the vertical axis alone.
    // Sense later aims its box by this rotation.
    body_->SetRotation(Quaternion::LookRotation(heading));
}

void ArenaRobot::OnFixedUpdate() {
    // The director updates first and has already counted this step, so the first step seen here is
    // 1 and sensing falls on steps 35, 70, 105 and so on, for all robots alike.
    const int64_t step = Stats().physicsSteps;
    if (health <= 0) Respawn();
    if (step % kSenseEverySteps == 0) Sense();
    // Reloading runs from the burst's first shot, not its last: a burst begun at step 35 has the
    // weapon ready at step 95. If the latest sensing left a target, the next burst starts at once,
    // without waiting for step 105.
    if (!loaded_ && step - firstShotStep_ >= kReloadSteps) loaded_ = true;
    if (target_ && loaded_ && !bursting_) {
        loaded_ = false;
        bursting_ = true;
        firstShotStep_ = step;
        StartRoutine(Burst(target_));
    }
}

void ArenaRobot::Respawn() {
    // A burst stopped halfway never reaches the line that clears bursting_, so the flag is cleared
    // by hand here; left set, it would keep the robot from ever firing again.
    StopAllRoutines();
    bursting_ = false;
    loaded_ = true;
    target_ = nullptr;
    health = kMaxHealth;
    if (body_) {
        body_->SetPosition(RandomPointInDisc(kSpawnRadius, kRobotCentreY));
        // Steer carries the vertical speed over, so it is zeroed before the call below or the old
        // fall would continue.
        body_->SetVelocity(Vector3::zero());
    }
    PickDestination();
    Steer();
}

void ArenaRobot::Sense() {
    ++Stats().queries;
    const Vector3 here = position();
    const Quaternion facing = transform()->rotation();
    // An offset of 1.5 with a half depth of 1.5 makes the box reach from the robot's own centre to
    // 3 units ahead.
    const Vector3 centre = here + facing * Vector3(0, 0, kSenseForwardOffset);
    Physics::OverlapBoxNonAlloc(centre, Vector3(kSenseHalfWidth, kSenseHalfHeight, kSenseHalfDepth), found_,
                                facing, 1 << kRobotLayer, QueryTriggerInteraction::Ignore);
    ArenaRobot* nearest = nullptr;
    float nearestSqr = 0;
    for (Collider* collider : found_) {
        auto* robot = collider ? collider->GetComponent<ArenaRobot>() : nullptr;
        // The box begins inside this robot's own capsule, so the query can return the robot
        // itself.
        if (!robot || robot == this) continue;
        const float sqr = (robot->position() - here).sqrMagnitude();
        if (!nearest || sqr < nearestSqr) {
            nearest = robot;
            nearestSqr = sqr;
        }
    }
    // Overwritten even when nothing was found, so a robot with an empty box loses its old target
    // and starts no new burst.
    target_ = nearest;
    if (nearest) ++Stats().queriesWithTarget;
}

// Fires at 0, 0.1 and 0.2 s, aiming each time at where the target is by then. The target is passed
// by value, so a new sensing result does not redirect a running burst. If the target is gone the
// shot is skipped, but the burst still ends normally.
Routine ArenaRobot::Burst(Ref<ArenaRobot> burstTarget) {
    for (int shot = 0; shot < kShotsPerBurst; ++shot) {
        if (shot > 0) co_await Wait(kShotInterval);
        if (burstTarget) ArenaDirector::Instance->Fire(*this, burstTarget->position());
    }
    bursting_ = false;
}

// --- projectile ----------------------------------------------------------------------------------------

void ArenaProjectile::Launch(ArenaRobot& shooter, const Vector3& origin, const Vector3& direction) {
    // Projectiles are reused, so every field is set anew. Activation comes last, so that whatever
    // it triggers finds the new position and state.
    shooter_ = &shooter;
    velocity_ = direction * kProjectileSpeed;
    firstContactStep_ = -1;
    flying_ = true;
    transform()->SetPosition(origin);
    gameObject()->SetActive(true);
}

void ArenaProjectile::OnFixedUpdate() {
    if (!flying_) return;
    // The clock starts at the first contact with any collider, wall and shooter included: touched
    // at step 200, the projectile goes at step 275.
    if (firstContactStep_ >= 0 && Stats().physicsSteps - firstContactStep_ >= kProjectileLifetimeSteps) {
        Remove(Removal::Lifetime);
        return;
    }
    const Vector3 next = transform()->position() + velocity_ * Time::deltaTime;
    // Measured from the world origin, not from the launch point, as a square against 144. A step
    // that would reach the limit is not taken.
    if (next.sqrMagnitude() >= kProjectileMaxDistance * kProjectileMaxDistance) {
        Remove(Removal::Distance);
        return;
    }
    transform()->SetPosition(next);
}

void ArenaProjectile::OnTriggerEnter(Collider& other) {
    // Contacts can still arrive after a removal; without this test one projectile could damage two
    // robots and be released twice.
    if (!flying_) return;
    if (firstContactStep_ < 0) firstContactStep_ = Stats().physicsSteps;
    auto* robot = other.GetComponent<ArenaRobot>();
    // Anything but another robot lets the projectile fly on, so walls do not stop it; such a
    // contact has merely started the lifetime clock above.
    if (!robot || robot == shooter_.get()) return;
    robot->TakeDamage(kProjectileDamage);
    ++Stats().hits;
    Remove(Removal::Hit);
}

void ArenaProjectile::Remove(Removal why) {
    flying_ = false;
    ArenaStats& s = Stats();
    switch (why) {
        case Removal::Hit:
            ++s.removedByHit;
            break;
        case Removal::Distance:
            ++s.removedByDistance;
            break;
        case Removal::Lifetime:
            ++s.removedByLifetime;
            break;
    }
    ArenaDirector::Instance->Release(*this);
}

// --- scene ---------------------------------------------------------------------------------------------

namespace {

// A static box collider on its own object.
void AddStaticBox(const char* name, const Vector3& position, const Quaternion& rotation,
                  const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(position, rotation);
    go->AddComponent<BoxCollider>()->size = size;
}

// The director comes first, because robots and projectiles reach the counters through it. Each
// robot draws its start point and then its destination from the seeded generator, so reordering
// these calls changes the whole scenario.
void BuildArena(int robots) {
    auto* director = GameObject::Create("Arena")->AddComponent<ArenaDirector>();

    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -kFloorThickness / 2, 0));
    auto* disc = floor->AddComponent<CylinderCollider>();
    disc->radius = kFloorRadius;
    disc->height = kFloorThickness;

    for (int i = 0; i < kWallSegments; ++i) {
        // Segments are 11.25 degrees apart; number 8 sits at 90 degrees, centred on (10.5, 1, 0).
        // Neighbouring centres are about 2.06 apart, so boxes 2.1 long overlap slightly and leave
        // no gap along the centre line.
        const float degrees = 360.f * static_cast<float>(i) / kWallSegments;
        const float radians = degrees * Mathf::Deg2Rad;
        const Vector3 centre(kWallRadius * Mathf::Sin(radians), kWallHeight / 2,
                             kWallRadius * Mathf::Cos(radians));
        // Yaw turns local z (the thickness) outwards, so local x runs along the ring.
        AddStaticBox("Wall", centre, Quaternion::Euler(0, degrees, 0),
                     Vector3(kWallLength, kWallHeight, kWallThickness));
    }

    for (int i = 0; i < robots; ++i) {
        GameObject* go = GameObject::Create("Robot");
        go->layer = kRobotLayer;
        go->transform()->SetPosition(RandomPointInDisc(kSpawnRadius, kRobotCentreY));
        auto* body = go->AddComponent<Rigidbody>();
        // Keeps the capsules from tipping over while leaving the yaw free for Steer.
        body->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = kRobotRadius;
        capsule->height = kRobotHeight;
        capsule->direction = 1;
        go->AddComponent<ArenaRobot>()->PickDestination();
    }

    director->FillPool(kProjectilesPerRobot * robots);
}

}  // namespace
}  // namespace arena

int main(int argc, char** argv) {
    using namespace engine;
    using namespace arena;

    const ParsedOptions parsed = ParseArenaOptions(argc, argv);
    if (!parsed.options) {
        Debug::LogErrorf("arena-bench: {}", parsed.error);
        std::fprintf(stderr, "%s\n", ArenaUsage());
        return 2;
    }
    const ArenaOptions& options = *parsed.options;
    if (options.help) {
        std::printf("%s\n", ArenaUsage());
        return 0;
    }

    // The seed, step length, layer rule and scene must all be in place before Start, which builds
    // the arena and already draws random positions.
    Random::InitState(kSeed);
    Time::fixedDeltaTime = kPhysicsStepSeconds;
    Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
    SceneManager::Register(0, [robots = options.robots] { BuildArena(robots); });
    Engine::Start(0);
    ArenaDirector* director = ArenaDirector::Instance.get();
    if (!director) {
        Debug::LogError("arena-bench: the arena scene did not come up");
        return 1;
    }

    // The run is measured in physics steps, not frames: 60 game seconds are 3000 steps. A frame of
    // 1/60 s is shorter than a step of 0.02 s, so some frames run no step, and about 3600 are
    // needed.
    const int64_t steps = static_cast<int64_t>(options.gameSeconds) * kPhysicsStepsPerSecond;
    int64_t frames = 0;
    // Started after the scene is built, so the measured time covers the ticks alone.
    const auto start = std::chrono::steady_clock::now();
    while (director->stats.physicsSteps < steps) {
        Engine::Tick(kFrameSeconds);
        ++frames;
    }
    const auto end = std::chrono::steady_clock::now();
    const double wallMs = std::chrono::duration<double, std::milli>(end - start).count();

    std::printf("%s\n",
                ResultLine(options.robots, options.gameSeconds, frames, director->stats, wallMs).c_str());
    if (options.stats) std::printf("%s\n", StatsLine(director->stats).c_str());
    std::fflush(stdout);
    // Comes after the printing, because the counters live in the director, which belongs to the
    // scene.
    Engine::Reset();
    return 0;
}
