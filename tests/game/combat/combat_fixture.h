/*
 * Builds the world that combat tests run in. CombatTest resets global data around each test, and
 * LoadArena loads a scene with the controllers, the pool and the weapon models, then runs the
 * caller's build function inside it. MakeRobot wires a robot while its root is inactive, with
 * TestController driving its animator, and returns a TestRobot holding the pieces that tests read.
 * MakeProjectileTemplate and MakeWeaponModel supply the projectiles and the weapons, whose tags
 * decide which pool entry their shots use.
 */
#pragma once
// A bare arena for the combat components: the registry with a level controller of a chosen difficulty, the
// projectile pool, and plain test robots built from boxes (the game's robot template lives in content).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/attack_handler.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/bullet_puller.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/module_handler.h"
#include "game/combat/score_handler.h"
#include "game/control/controller.h"
#include "game/control/game_controller.h"
#include "game/control/level_controller.h"
#include "game/control/robot_assemble_controller.h"
#include "game/foundation/global_data.h"
#include "tests/support/harness.h"

namespace combattest {

using engine::GameObject;
using engine::Vector3;

// Bools, triggers and clips of a robot controller, small enough to reason about: "Dead" plays a death clip
// whose "DeadNow" event falls at deadNowTime.
inline engine::AnimatorControllerPtr TestController(float deadNowTime = 1.f) {
    auto c = std::make_shared<engine::AnimatorController>("TestRobot");
    for (const char* b : {"Run", "Dead", "boost", "NoWeapon"}) c->AddBool(b);
    for (const char* t : {"Shoot", "idle", "punch"}) c->AddTrigger(t);
    c->AddFloat("hookTime");
    c->AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.f, true));
    auto death = std::make_shared<engine::AnimationClip>("Dead", 2.f, false);
    // Has to fall within the clip's 2 seconds to be reached. The clip does not loop, so one death
    // raises the event once.
    death->AddEvent(deadNowTime, "DeadNow");
    c->AddState("Dead", death);
    // Leaves any state once the Dead bool is set, with no blend time, so deadNowTime counts from
    // the change itself.
    c->AddAnyStateTransition("Dead").If("Dead").Duration(0);
    return c;
}

struct TestRobot {
    engine::Ref<GameObject> root;
    engine::Ref<game::CommonView> hub;
    engine::Ref<game::AttackHandler> attack;
    engine::Ref<game::HealthHandler> health;
    engine::Ref<game::AttackPusleHandler> sensing;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> body;
    // The hips body below the model, which takes the push of a hit; body is the one on the root
    // that carries the whole robot.
    engine::Ref<engine::Rigidbody> ragdollBody;
    engine::Ref<GameObject> suitPart;  // one worn suit part of generation 0
};

// A robot at position facing +z (yaw in degrees), made the way the robot template lays it out.
// addFirst may put components on the root ahead of the hub.
inline TestRobot MakeRobot(const std::string& name, const Vector3& position, float yaw = 0,
                           bool mainPlayer = false, float deadNowTime = 1.f,
                           const std::function<void(GameObject*)>& addFirst = {}) {
    TestRobot r;
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);  // wire everything before the creation pass runs
    if (addFirst) addFirst(root);
    root->layer = 7;
    root->transform()->SetPosition(position);
    root->transform()->SetEulerAngles({0, yaw, 0});
    auto* hub = root->AddComponent<game::CommonView>();
    root->AddComponent<game::AttackHandler>();
    root->AddComponent<game::HealthHandler>();
    root->AddComponent<game::ScoreHandler>();
    root->AddComponent<game::ModuleHandler>();
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->size = {0.8f, 1.8f, 0.8f};
    collider->center = {0, 0.9f, 0};
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    // Leaves sliding on x and z and turning about y, so a robot can move and aim but is neither
    // tipped over nor lifted.
    body->constraints = engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ |
                        engine::RigidbodyConstraints::FreezePositionY;
    hub->playerRb = body;
    // Called while the root is still inactive, so the role is set before the components start.
    if (mainPlayer) hub->SetThisAsMainPlayer();

    GameObject* sensing = GameObject::Create("AttackPusle", root->transform());
    auto* pulse = sensing->AddComponent<game::AttackPusleHandler>();
    GameObject* box = GameObject::Create("BoxCast", sensing->transform());
    // As a unit cube with this offset and scale, the box spans 2 to each side, 0 to 2 in height
    // and 0.5 to 5.5 ahead of the robot.
    box->transform()->SetLocalPosition({0, 1, 3});
    box->transform()->SetLocalScale({4, 2, 5});
    pulse->boxCastPos = box->transform();
    // 1 << 7 selects layer 7 alone, the layer given to the root above. Change both together, or
    // the mask no longer matches the robots.
    pulse->layerMask = 1 << 7;
    GameObject* cone = GameObject::Create("Cone", sensing->transform());
    pulse->coneMesh = cone->AddComponent<engine::MeshRenderer>();
    pulse->triangleFOV = cone;
    GameObject* u = GameObject::Create("UFOV", sensing->transform());
    u->AddComponent<engine::MeshRenderer>();
    u->SetActive(false);
    pulse->uFOV = u;
    pulse->playerConeColor = engine::Color(0, 1, 0, 0.5f);
    hub->attackPusleHandler = pulse;

    GameObject* model = GameObject::Create("Model", root->transform());
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(TestController(deadNowTime));
    auto* trigger = model->AddComponent<game::AnimationTrigger>();
    trigger->commonView = hub;
    hub->playerAnim = animator;
    hub->animationTrigger = trigger;
    GameObject* hips = GameObject::Create("Hips", model->transform());
    hips->transform()->SetLocalPosition({0, 0.9f, 0});
    auto* hipBody = hips->AddComponent<engine::Rigidbody>();
    // Without gravity the hips do not start falling by themselves, so a velocity read from this
    // body can be put down to a hit.
    hipBody->useGravity = false;
    hub->ragdollRbForImpact = hipBody;
    GameObject* rig = GameObject::Create("Ragdoll", model->transform());
    hub->currentRagdoll = rig->AddComponent<engine::Ragdoll>();

    // One generation with one suit set, its parts in the order torso, hands, legs, helmet.
    // push_back copies, so the suit must be complete before it enters gen, and gen before it
    // enters the hub's list.
    game::RobotGenerationalParts gen;
    gen.robotHolder = model;
    gen.genAnim = animator;
    game::SuitPart suit;
    for (const char* slot : {"Torso", "Hands", "Legs", "Helmet"})
        suit.suitPartList.push_back(GameObject::Create(slot, model->transform()));
    gen.genSuitPart.push_back(suit);
    hub->generationalPartsList.push_back(gen);

    auto legDust = [&](const char* n) {
        auto* ps = GameObject::Create(n, model->transform())->AddComponent<engine::ParticleSystem>();
        // Set while the root is inactive, so that switching the robot on does not play the dust.
        ps->main.loop = false;
        ps->main.playOnAwake = false;
        return ps;
    };
    hub->leftLegParticle = legDust("LeftDust");
    hub->rightLegParticle = legDust("RightDust");

    for (bool right : {true, false}) {
        GameObject* holder =
            GameObject::Create(right ? "RightGunHolder" : "LeftGunHolder", model->transform());
        // Mirrored: the right holder sits at x = 0.4, the left at -0.4. The conditional below
        // yields the hub's field itself, so one assignment fills the matching one.
        holder->transform()->SetLocalPosition({right ? 0.4f : -0.4f, 1, 0.3f});
        (right ? hub->rightGunHolderParent : hub->leftGunHolderParent) = holder->transform();
    }
    hub->targetPoint = GameObject::Create("TargetPoint", root->transform())->transform();
    hub->targetPoint->SetLocalPosition({0, 1.1f, 0});
    hub->defaultShootPoint = GameObject::Create("DefaultShootPoint", root->transform())->transform();
    hub->defaultShootPoint->SetLocalPosition({0, 1, 6});
    GameObject* crack = GameObject::Create("DeadCrack", root->transform());
    crack->SetActive(false);
    hub->deadCrack = crack;
    auto* explosion =
        GameObject::Create("DeadExplosion", root->transform())->AddComponent<engine::ParticleSystem>();
    explosion->main.loop = false;
    explosion->main.playOnAwake = false;
    hub->deadExplosion = explosion;

    r.root = root;
    r.hub = hub;
    r.attack = root->GetComponent<game::AttackHandler>();
    r.health = root->GetComponent<game::HealthHandler>();
    r.sensing = pulse;
    r.animator = animator;
    r.body = body;
    r.ragdollBody = hipBody;
    // Index 0 is the torso, the first slot pushed above.
    r.suitPart = suit.suitPartList[0];
    // Has to stay last: components that start here find the hub's references already filled.
    root->SetActive(true);
    return r;
}

// A projectile template like the game's: tagged, trigger collider, body, renderer and trail.
inline GameObject* MakeProjectileTemplate(const std::string& tag = "TestShot") {
    GameObject* root = engine::Templates::Create(tag);
    // The pool groups by tag, so a second template with the same tag would share this one's entry
    // and be served copies of whichever was requested first.
    root->tag = tag;
    auto* view = root->AddComponent<game::BulletView>();
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->radius = 0.1f;
    // A trigger reports contacts without being stopped by them, which lets a shot pass through
    // robots it does not hit.
    collider->isTrigger = true;
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    view->bulletRb = body;
    GameObject* slug = GameObject::Create("Slug", root->transform());
    view->bulletRenderer = slug->AddComponent<engine::MeshRenderer>();
    view->trailRenderer = GameObject::Create("Trail", root->transform());
    return root;
}

// A weapon model template for list entry `index`: a muzzle half a unit ahead, a bolt of its own tag inside
// it, a muzzle flash and a boost point.
inline GameObject* MakeWeaponModel(int index) {
    const std::string name = "TestWeapon_" + std::to_string(index);
    // Templates are looked up by name, so a later arena load that finds the model gets the same
    // object back, along with changes made to it.
    if (engine::Templates::Has(name)) return engine::Templates::Get(name);
    GameObject* root = engine::Templates::Create(name);
    auto* view = root->AddComponent<game::GunView>();
    GameObject* muzzle = GameObject::Create("ShootPoint", root->transform());
    muzzle->transform()->SetLocalPosition({0, 0, 0.5f});
    view->shootPoint = muzzle->transform();
    GameObject* bolt = GameObject::Create("Bolt", muzzle->transform());
    // A tag per index keeps the bolts of different weapons apart in the pool: index 3 gives
    // TestBolt_3.
    bolt->tag = "TestBolt_" + std::to_string(index);
    auto* bullet = bolt->AddComponent<game::BulletView>();
    auto* collider = bolt->AddComponent<engine::SphereCollider>();
    collider->radius = 0.1f;
    collider->isTrigger = true;
    auto* body = bolt->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    // Physics does not move the bolt while it hangs below the muzzle, unlike the body in
    // MakeProjectileTemplate, which is free to fly.
    body->isKinematic = true;
    bullet->bulletRb = body;
    bullet->bulletRenderer =
        GameObject::Create("Slug", bolt->transform())->AddComponent<engine::MeshRenderer>();
    bullet->trailRenderer = GameObject::Create("Trail", bolt->transform());
    bolt->SetActive(false);
    view->buttletObj = bolt;
    auto* flash = GameObject::Create("Flash", muzzle->transform())->AddComponent<engine::ParticleSystem>();
    flash->main.loop = false;
    flash->main.playOnAwake = false;
    view->flashParticle = flash;
    // Where boost projectiles stand: a little ahead of the muzzle.
    GameObject* boost = GameObject::Create("BoostShootPoint", root->transform());
    // 0.8 against the muzzle's 0.5, so boost projectiles stand 0.3 further ahead.
    boost->transform()->SetLocalPosition({0, 0, 0.8f});
    view->boostShootPointList.push_back(boost->transform());
    return root;
}

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences live in memory, so a test neither reads nor changes those saved on the
        // machine.
        engine::Prefs::OpenInMemory();
        game::GlobalData::ResetAll();
    }
    void TearDown() override {
        game::GlobalData::ResetAll();
        // TearDown also runs after a failed ASSERT, so a time scale changed by a test cannot slow
        // the ones that follow.
        engine::Time::timeScale = 1;
    }

    // Loads a scene with the registry, a level of `difficulty` percent and the pool; build adds the rest.
    void LoadArena(int difficulty, const std::function<void()>& build = {}) {
        // Lines logged before this load could otherwise satisfy a LogContains check.
        engine::Debug::ClearLines();
        h.LoadScene([this, difficulty, build] {
            auto* controller = GameObject::Create("Controller")->AddComponent<game::Controller>();
            auto* flow = GameObject::Create("GameController")->AddComponent<game::GameController>();
            auto* levels = GameObject::Create("LevelController")->AddComponent<game::LevelController>();
            levels->levels.resize(1);
            levels->levels[0].LevelDiffeculty = difficulty;
            levels->debugLevel = 0;
            controller->gameController = flow;
            controller->levelController = levels;
            pool = GameObject::Create("BulletPuller")->AddComponent<game::BulletPuller>();
            assemble = GameObject::Create("Assemble")->AddComponent<game::RobotAssembleController>();
            // Eleven models, 0 to 10: the position in weaponList equals the number in the model's
            // name and in its bolt's tag.
            for (int i = 0; i < 11; ++i)
                assemble->weaponList.push_back(MakeWeaponModel(i)->GetComponent<game::GunView>());
            controller->robotAssembleController = assemble;
            // Runs after the controllers, pool and weapons exist, so build may use them. An empty
            // function is skipped.
            if (build) build();
        });
    }

    // Declared before the references below and therefore destroyed after them.
    test::Harness h;
    engine::Ref<game::BulletPuller> pool;
    engine::Ref<game::RobotAssembleController> assemble;  // weapon models TestWeapon_0 to _10 in list order
};

}  // namespace combattest
