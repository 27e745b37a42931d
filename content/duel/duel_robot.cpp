/*
 * Builds a duel robot out of primitive shapes hung on a tree of named joints, and the animation
 * clips that move those joints. Clips find a joint by its name, so the names in the clip functions
 * and the names given to Node in Limb and BuildDuelRobot have to agree. Both robots share one
 * animator controller and one skeleton; the look, the scale and a few head and shoulder parts tell
 * them apart. BuildDuelRobot puts the combat components on the root, the animator on a model below
 * it, and returns the hub that points to the animator, the ragdoll and the hit effects.
 */
#include "content/duel/duel_robot.h"

#include <memory>

#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/boss_attack_handler.h"
#include "game/combat/boss_common_view.h"
#include "game/combat/boss_health_handler.h"
#include "game/combat/boss_score_handler.h"

namespace content::duel {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Vector3;
using robot::Node;
using robot::Primitive;
using robot::Shape;

// Used for the hips joint and for the hip keys of the clips, so both move together. With straight
// legs the foot sits at 2.5 - 0.15 - 1.15 - 1.15 = 0.05 above the model's origin; longer legs need
// a larger value here.
constexpr float kHipHeight = 2.5f;
constexpr float kBossScale = 1.3f;

// The player's big robot wears the big robot's colours; the boss is dark armour with red lights.
struct Look {
    // Light colours the unlit parts, such as the core, visor and eyes, and also the boss's horns,
    // fists and shoulder spikes.
    Color frame, armour, trim, limbs, light;
};
const Look kPlayerLook{Color(0.22f, 0.23f, 0.26f), Color(0.78f, 0.22f, 0.18f), Color(0.9f, 0.9f, 0.92f),
                       Color(0.82f, 0.55f, 0.18f), Color(0.35f, 0.8f, 1.f)};
const Look kBossLook{Color(0.1f, 0.09f, 0.12f), Color(0.3f, 0.12f, 0.38f), Color(0.55f, 0.5f, 0.58f),
                     Color(0.2f, 0.18f, 0.24f), Color(1.f, 0.15f, 0.1f)};

// Guard: fists up in front of the chest.
void Guard(AnimationClip& clip, float t) {
    // One key per arm joint. PunchClip and FallClip spell out these same angles as their starting
    // pose, so a change here has to be made there too, or the arms will start those clips from
    // another stance.
    clip.Bone("DuelLeftArm").Euler(t, {-60, 0, -15});
    clip.Bone("DuelLeftForearm").Euler(t, {-70, 0, 0});
    clip.Bone("DuelRightArm").Euler(t, {-60, 0, 15});
    clip.Bone("DuelRightForearm").Euler(t, {-70, 0, 0});
}

std::shared_ptr<AnimationClip> IdleClip() {
    // The first and last keys are equal so that the loop closes without a jump; the hips sink by
    // 0.08 halfway through.
    auto clip = std::make_shared<AnimationClip>("DuelIdle", 1.6f, true);
    clip->Bone("DuelHips")
        .Position(0, {0, kHipHeight, 0})
        .Position(0.8f, {0, kHipHeight - 0.08f, 0})
        .Position(1.6f, {0, kHipHeight, 0});
    clip->Bone("DuelChest").Euler(0, {0, 0, 0}).Euler(0.8f, {4, 0, 0}).Euler(1.6f, {0, 0, 0});
    Guard(*clip, 0);
    return clip;
}

std::shared_ptr<AnimationClip> LandingClip() {
    auto clip = std::make_shared<AnimationClip>("DuelLanding", 0.7f, false);
    // Hips, thighs and shins share the key times 0, 0.2 and 0.7, so the body drops while the knees
    // fold. At the deepest point the shin leans -45 + 75 = 30 degrees, because its angle adds to
    // the thigh's.
    clip->Bone("DuelHips")
        .Position(0, {0, kHipHeight, 0})
        .Position(0.2f, {0, kHipHeight - 0.7f, 0})
        .Position(0.7f, {0, kHipHeight, 0});
    for (const char* thigh : {"DuelLeftThigh", "DuelRightThigh"})
        clip->Bone(thigh).Euler(0, {0, 0, 0}).Euler(0.2f, {-45, 0, 0}).Euler(0.7f, {0, 0, 0});
    for (const char* shin : {"DuelLeftShin", "DuelRightShin"})
        clip->Bone(shin).Euler(0, {0, 0, 0}).Euler(0.2f, {75, 0, 0}).Euler(0.7f, {0, 0, 0});
    Guard(*clip, 0);
    return clip;
}

std::shared_ptr<AnimationClip> PunchClip() {
    auto clip = std::make_shared<AnimationClip>("DuelPunch", 0.8f, false);
    // The chest turns 25 degrees one way to wind up until 0.25 s, then swings through to -30 at
    // 0.4 s, carrying both arms with it since they hang from the chest.
    clip->Bone("DuelChest")
        .Euler(0, {0, 0, 0})
        .Euler(0.25f, {0, 25, 0})
        .Euler(0.4f, {5, -30, 0})
        .Euler(0.8f, {0, 0, 0});
    clip->Bone("DuelRightArm")
        .Euler(0, {-60, 0, 15})
        .Euler(0.25f, {-40, 0, 30})
        .Euler(0.4f, {-95, 0, 5})
        .Euler(0.8f, {-60, 0, 15});
    // The elbow folds further for the wind-up and is straight at 0.4 s, the moment of full reach.
    clip->Bone("DuelRightForearm")
        .Euler(0, {-70, 0, 0})
        .Euler(0.25f, {-110, 0, 0})
        .Euler(0.4f, {0, 0, 0})
        .Euler(0.8f, {-70, 0, 0});
    clip->Bone("DuelLeftArm").Euler(0, {-60, 0, -15});
    clip->Bone("DuelLeftForearm").Euler(0, {-70, 0, 0});
    // The constant moves only the event. The pose keys at 0.4 are written out above, so retiming
    // the hit means changing both.
    clip->AddEvent(kPunchImpactTime, "BossPunchAttackImpact");
    return clip;
}

std::shared_ptr<AnimationClip> KickClip() {
    auto clip = std::make_shared<AnimationClip>("DuelKick", 0.9f, false);
    clip->Bone("DuelRightThigh")
        .Euler(0, {0, 0, 0})
        .Euler(0.25f, {-30, 0, 0})
        .Euler(0.45f, {-95, 0, 0})
        .Euler(0.9f, {0, 0, 0});
    // The knee folds to 80 degrees while the thigh starts to rise, then snaps straight at 0.45 s
    // as the thigh reaches -95, which is also when the impact event fires.
    clip->Bone("DuelRightShin")
        .Euler(0, {0, 0, 0})
        .Euler(0.25f, {80, 0, 0})
        .Euler(0.45f, {0, 0, 0})
        .Euler(0.9f, {0, 0, 0});
    clip->Bone("DuelChest").Euler(0, {0, 0, 0}).Euler(0.45f, {-15, 0, 0}).Euler(0.9f, {0, 0, 0});
    Guard(*clip, 0);
    clip->AddEvent(kKickImpactTime, "BossKickAttackImpact");
    return clip;
}

// Topples backwards and lies on the floor.
std::shared_ptr<AnimationClip> FallClip() {
    auto clip = std::make_shared<AnimationClip>("DuelFall", 1.2f, false);
    // The hips joint carries the whole body, so tipping it to -85 degrees lays the robot on its
    // back. It sinks to 0.45 and slides 1.6 backwards. The clip does not loop and its last keys
    // are the lying pose.
    clip->Bone("DuelHips")
        .Position(0, {0, kHipHeight, 0})
        .Position(0.5f, {0, kHipHeight * 0.6f, -0.6f})
        .Position(1.2f, {0, 0.45f, -1.6f})
        .Euler(0, {0, 0, 0})
        .Euler(0.5f, {-35, 0, 0})
        .Euler(1.2f, {-85, 0, 0});
    for (const char* thigh : {"DuelLeftThigh", "DuelRightThigh"})
        clip->Bone(thigh).Euler(0, {0, 0, 0}).Euler(1.2f, {-60, 0, 0});
    for (const char* shin : {"DuelLeftShin", "DuelRightShin"})
        clip->Bone(shin).Euler(0, {0, 0, 0}).Euler(1.2f, {50, 0, 0});
    clip->Bone("DuelLeftArm").Euler(0, {-60, 0, -15}).Euler(1.2f, {-170, 0, -40});
    clip->Bone("DuelRightArm").Euler(0, {-60, 0, 15}).Euler(1.2f, {-170, 0, 40});
    clip->Bone("DuelLeftForearm").Euler(0, {-70, 0, 0}).Euler(1.2f, {0, 0, 0});
    clip->Bone("DuelRightForearm").Euler(0, {-70, 0, 0}).Euler(1.2f, {0, 0, 0});
    clip->Bone("DuelHead").Euler(0, {0, 0, 0}).Euler(1.2f, {-20, 0, 0});
    return clip;
}

// The winner's dance: arms up, swaying.
std::shared_ptr<AnimationClip> DanceClip() {
    auto clip = std::make_shared<AnimationClip>("DuelDance", 1.0f, true);
    // The hips dip twice per loop, once to each side, while the chest sways over and back once.
    clip->Bone("DuelHips")
        .Position(0, {0, kHipHeight, 0})
        .Position(0.25f, {0.2f, kHipHeight - 0.2f, 0})
        .Position(0.5f, {0, kHipHeight, 0})
        .Position(0.75f, {-0.2f, kHipHeight - 0.2f, 0})
        .Position(1.0f, {0, kHipHeight, 0});
    clip->Bone("DuelChest").Euler(0, {0, 0, -8}).Euler(0.5f, {0, 0, 8}).Euler(1.0f, {0, 0, -8});
    // The arms work in opposition: the left is at its 160 degree extreme at the ends of the loop,
    // the right at the middle. Left and right angles have opposite signs because the sides mirror
    // each other.
    clip->Bone("DuelLeftArm").Euler(0, {0, 0, -160}).Euler(0.5f, {0, 0, -130}).Euler(1.0f, {0, 0, -160});
    clip->Bone("DuelRightArm").Euler(0, {0, 0, 130}).Euler(0.5f, {0, 0, 160}).Euler(1.0f, {0, 0, 130});
    clip->Bone("DuelLeftForearm").Euler(0, {0, 0, -20});
    clip->Bone("DuelRightForearm").Euler(0, {0, 0, 20});
    return clip;
}

void Limb(GameObject* parent, const std::string& side, bool leg, const Look& look, bool boss) {
    // Left is negative x. Only "Left" is tested, so any other side string is placed on the right,
    // but it still goes into the joint names that the clips look up.
    const float x = leg ? (side == "Left" ? -0.45f : 0.45f) : (side == "Left" ? -1.0f : 1.0f);
    if (leg) {
        GameObject* thigh = Node("Duel" + side + "Thigh", parent, {x, -0.15f, 0});
        Shape("Thigh", thigh, Primitive::Box, {0, -0.55f, 0}, {0.55f, 1.0f, 0.6f}, look.limbs);
        // The shin is a child of the thigh with its origin at the knee, and its shapes hang below
        // that origin, so turning the joint bends the leg there. The forearm and elbow follow the
        // same pattern.
        GameObject* shin = Node("Duel" + side + "Shin", thigh, {0, -1.15f, 0});
        Shape("Shin", shin, Primitive::Box, {0, -0.55f, 0.05f}, {0.6f, 1.0f, 0.7f}, look.armour);
        Shape("Foot", shin, Primitive::Box, {0, -1.15f, 0.15f}, {0.7f, 0.25f, 1.05f}, look.frame);
        Shape("Knee", shin, Primitive::Sphere, {0, 0, 0.2f}, {0.4f, 0.4f, 0.4f}, look.trim);
        return;
    }
    GameObject* arm = Node("Duel" + side + "Arm", parent, {x, 0.8f, 0});
    Shape("Shoulder", arm, Primitive::Sphere, {0, 0, 0}, {0.8f, 0.75f, 0.8f}, look.trim);
    if (boss)  // spikes on the boss's shoulders
        Shape("ShoulderSpike", arm, Primitive::Cone, {x > 0 ? 0.15f : -0.15f, 0.55f, 0}, {0.3f, 0.6f, 0.3f},
              look.light, {0, 0, x > 0 ? -25.f : 25.f});
    Shape("UpperArm", arm, Primitive::Box, {0, -0.6f, 0}, {0.45f, 0.8f, 0.5f}, look.limbs);
    GameObject* forearm = Node("Duel" + side + "Forearm", arm, {0, -1.05f, 0});
    Shape("Forearm", forearm, Primitive::Box, {0, -0.45f, 0}, {0.5f, 0.8f, 0.55f}, look.armour);
    Shape("Fist", forearm, Primitive::Box, {0, -1.0f, 0}, {0.6f, 0.5f, 0.6f}, boss ? look.light : look.trim);
}

}  // namespace

engine::AnimatorControllerPtr DuelRobotController() {
    // Built on the first call and shared by both robots, so a change to a state or transition
    // affects the two of them.
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("DuelRobot");
        c->AddTrigger("punch");
        c->AddTrigger("kick");
        c->AddTrigger("landing");
        c->AddBool("dead");
        c->AddBool("dance");
        c->AddState("Idle", IdleClip());
        c->AddState("Landing", LandingClip());
        c->AddState("Punch", PunchClip());
        c->AddState("Kick", KickClip());
        c->AddState("Fall", FallClip());
        c->AddState("Dance", DanceClip());
        // Dance demands that dead is off, so a robot with both flags set falls. Neither state has
        // a transition back to Idle, so a beaten robot does not stand up when its clip ends.
        c->AddAnyStateTransition("Fall").If("dead").Duration(0.1f);
        c->AddAnyStateTransition("Dance").If("dance").IfNot("dead").Duration(0.2f);
        // An attack starts from the guard only: a tap during a swing waits for it, so taps faster than the
        // clips still land every hit, one per clip.
        c->AddTransition("Idle", "Punch").If("punch").Duration(0.05f);
        c->AddTransition("Idle", "Kick").If("kick").Duration(0.05f);
        c->AddTransition("Idle", "Landing").If("landing").Duration(0.05f);
        // The whole clip plays before the blend back to the guard, so the impact events at 0.4 and
        // 0.45 s come before the 0.8 and 0.9 s clips are left.
        for (const char* state : {"Landing", "Punch", "Kick"})
            c->AddTransition(state, "Idle").ExitTime(1).Duration(0.15f);
        return c;
    }();
    return controller;
}

game::BossCommonView* BuildDuelRobot(GameObject* parent, const std::string& name, bool isPlayer,
                                     const Vector3& position, float yaw) {
    const Look& look = isPlayer ? kPlayerLook : kBossLook;
    GameObject* root = Node(name, parent, position, {0, yaw, 0});
    if (!isPlayer) root->transform()->SetLocalScale({kBossScale, kBossScale, kBossScale});
    auto* hub = root->AddComponent<game::BossCommonView>();
    root->AddComponent<game::BossAttackHandler>();
    root->AddComponent<game::BossHealthHandler>();
    root->AddComponent<game::BossScoreHandler>();
    // Assigned after the components are added, so code that runs inside AddComponent cannot rely
    // on it.
    hub->isThisMainPlayer = isPlayer;

    GameObject* model = Node("DuelRobotModel", root, {0, 0, 0});
    auto* animator = model->AddComponent<engine::Animator>();
    // The clips move the hips below the model, so the root keeps its place on the stage even when
    // the robot falls backwards.
    animator->applyRootMotion = false;
    animator->SetController(DuelRobotController());
    model->AddComponent<game::AnimationTrigger>();
    hub->bossAnim = animator;

    GameObject* hips = Node("DuelHips", model, {0, kHipHeight, 0});
    Shape("Pelvis", hips, Primitive::Box, {0, 0, 0}, {1.3f, 0.45f, 0.75f}, look.frame);
    // Legs hang from the hips and arms from the chest, so a chest twist in a punch leaves the feet
    // where they are.
    Limb(hips, "Left", true, look, !isPlayer);
    Limb(hips, "Right", true, look, !isPlayer);
    GameObject* spine = Node("DuelSpine", hips, {0, 0.3f, 0});
    Shape("Abdomen", spine, Primitive::Box, {0, 0.35f, 0}, {1.0f, 0.6f, 0.75f}, look.limbs);
    GameObject* chest = Node("DuelChest", spine, {0, 0.8f, 0});
    Shape("ChestPlate", chest, Primitive::Box, {0, 0.45f, 0.05f}, {1.8f, 1.05f, 1.0f}, look.armour);
    Shape("Core", chest, Primitive::Sphere, {0, 0.5f, 0.52f}, {0.4f, 0.4f, 0.2f}, look.light, {0, 0, 0},
          engine::ShaderKind::Unlit);
    Limb(chest, "Left", false, look, !isPlayer);
    Limb(chest, "Right", false, look, !isPlayer);
    GameObject* head = Node("DuelHead", chest, {0, 1.05f, 0});
    Shape("Helmet", head, Primitive::Box, {0, 0.45f, 0}, {0.8f, 0.65f, 0.8f},
          isPlayer ? look.trim : look.armour);
    if (isPlayer) {
        Shape("Visor", head, Primitive::Box, {0, 0.5f, 0.38f}, {0.6f, 0.18f, 0.1f}, look.light, {0, 0, 0},
              engine::ShaderKind::Unlit);
        Shape("Antenna", head, Primitive::Cylinder, {0.25f, 0.95f, 0}, {0.05f, 0.3f, 0.05f}, look.trim);
    } else {
        for (float x : {-0.18f, 0.18f})
            Shape("Eye", head, Primitive::Sphere, {x, 0.5f, 0.4f}, {0.16f, 0.12f, 0.08f}, look.light,
                  {0, 0, 0}, engine::ShaderKind::Unlit);
        // The tilt changes sign with x, so both horns lean outwards; the shoulder spikes do the
        // same.
        for (float x : {-0.35f, 0.35f})
            Shape("Horn", head, Primitive::Cone, {x, 0.95f, 0}, {0.18f, 0.55f, 0.18f}, look.light,
                  {0, 0, x > 0 ? -30.f : 30.f});
        Shape("Crown", head, Primitive::Box, {0, 0.82f, 0}, {0.9f, 0.12f, 0.9f}, look.trim);
    }

    // The rig on an object of its own; standing while active and pinned.
    auto* rig = Node("DuelRagdoll", root, {0, 0, 0})->AddComponent<engine::Ragdoll>();
    // Comes after the limbs, so the skeleton under the hips is complete when the rig receives it.
    rig->SetRootBone(hips->transform());
    rig->restingRootHeight = 0.4f;
    hub->bossRagdoll = rig;

    // The hit effects land on the other robot, one arm's reach ahead.
    robot::BurstLook punch{Color(1.f, 0.85f, 0.3f), 30, 5, 0.45f, 0.35f};
    robot::BurstLook kick{Color(1.f, 0.55f, 0.2f), 30, 4, 0.5f, 0.35f};
    // The shoulder is 2.5 + 0.3 + 0.8 + 0.8 = 4.4 above the root and the arm reaches 1.05 + 1.0 =
    // 2.05 to the fist, hence a burst near 4 up and 2 ahead. The kick's sits lower, just under the
    // hip joint.
    hub->punchParticle = robot::AddBurst("PunchParticle", root, {0, 4.0f, 2.0f}, punch);
    hub->kickParticle = robot::AddBurst("KickParticle", root, {0, 2.0f, 2.0f}, kick);
    return hub;
}

}  // namespace content::duel
