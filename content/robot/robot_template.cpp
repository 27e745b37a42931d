/*
 * Assembles the robot as a template. BuildRobotTemplate puts the hub, its sibling handlers and the
 * physics body on the root, then hands the hub to builders that add children and store pointers to
 * them in it. Order matters: the body goes into the hub before BuildImpactBody copies it from
 * there, and the three generations are built before the first one's parts become the hub's current
 * ones. DefineRobotTemplates registers this builder beside those of the spark, the projectile and
 * the boosts, and the robot fetches the spark template while it is being built.
 */
#include "content/robot/robot_template.h"

#include <fmt/format.h>

#include "content/robot/boost_beam_template.h"
#include "content/robot/impact_body.h"
#include "content/robot/projectile_template.h"
#include "content/robot/reach_boost_templates.h"
#include "content/robot/robot_animator.h"
#include "content/robot/robot_effects.h"
#include "content/robot/robot_rig.h"
#include "content/robot/robot_shapes.h"
#include "content/robot/robot_suits.h"
#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/animation_trigger.h"
#include "game/combat/attack_handler.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/health_handler.h"
#include "game/combat/module_handler.h"
#include "game/combat/player_view.h"
#include "game/combat/score_handler.h"
#include "game/foundation/particle_effect.h"

namespace content::robot {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystemShapeType;
using engine::Vector3;

namespace {

// The sensing child is scaled so that the box's local scales, which the fire control sets as plain numbers
// (0.44, 0.787, 0.6523 and friends), make a box a few metres deep in front of the robot.
const Vector3 kSensingScale{10, 2.5f, 10};

// BuildGeneration indexes this unchecked, so its argument must stay within 0 to 2. The scale goes
// on the model node and not on the root, so the root's collider keeps its 1.9 height while the
// last generation's model grows by 12 percent.
constexpr float kGenerationScale[3] = {1.f, 1.06f, 1.12f};

// The box and both floor shapes are children of the scaled node, so offsets and scales here are
// multiplied by kSensingScale. The box scale becomes 4.4 wide, about 1.97 high and 6.52 deep, and
// its centre lies 1 up and 3.3 ahead. Taken as full size, it therefore starts just in front of the
// robot's origin.
void BuildSensing(GameObject* root, game::CommonView& hub) {
    GameObject* sensing = Node("AttackPusle", root, {0, 0, 0});
    sensing->transform()->SetLocalScale(kSensingScale);
    auto* pulse = sensing->AddComponent<game::AttackPusleHandler>();
    GameObject* box = Node("BoxCast", sensing, {0, 0.4f, 0.33f});
    box->transform()->SetLocalScale({0.44f, 0.787f, 0.6523f});
    pulse->boxCastPos = box->transform();
    // A mask with the single bit 1 << 7 = 128, the layer that BuildRobotTemplate gives the root
    // with the box collider. The robot's own root is on that layer too.
    pulse->layerMask = 1 << kRobotLayer;
    pulse->playerConeColor = Color(0.25f, 1.f, 0.45f, 0.35f);

    // The triangle: a flat cone with its tip at the robot, opening forward over the box.
    const Color coneColour(1.f, 1.f, 1.f, 0.18f);
    // The pitch of -90 lays the cone's height along the forward axis, so the y scale of 0.65 sets
    // its reach (6.5 after the parent's 10) and the z scale of 0.001 is what flattens it against
    // the ground.
    GameObject* triangle =
        Shape("TriangleFOV", sensing, Primitive::Cone, {0, 0.004f, 0.33f}, {0.44f, 0.65f, 0.001f}, coneColour,
              {-90, 0, 0}, engine::ShaderKind::Transparent);
    // The cylinder already stands upright, so here it is the y scale that flattens it and no
    // rotation is needed.
    GameObject* u = Shape("UFOV", sensing, Primitive::Cylinder, {0, 0.004f, 0.5f}, {0.44f, 0.001f, 1.f},
                          coneColour, {0, 0, 0}, engine::ShaderKind::Transparent);
    // Both shapes cover the same ground in the same colour, so just the triangle starts visible.
    u->SetActive(false);
    pulse->coneMesh = triangle->GetComponent<engine::MeshRenderer>();
    pulse->triangleFOV = triangle;
    pulse->uFOV = u;
    hub.attackPusleHandler = pulse;
}

// Needs a finished rig, because the ragdoll gets the rig's own transforms and makes no bones
// itself. The angles given for left and right differ a little (thighs -70 and -75, shins 60 and
// 70), so the two sides are not exact mirrors. The ragdoll starts disabled, and nothing in this
// builder turns it on.
void BuildRagdoll(const RigBones& rig, GameObject* model, game::RobotGenerationalParts& gen) {
    GameObject* rigObject = Node("Ragdoll", model, {0, 0, 0});
    auto* ragdoll = rigObject->AddComponent<engine::Ragdoll>();
    ragdoll->mode = engine::RagdollMode::Disabled;
    ragdoll->pinWeight = 0.8f;
    ragdoll->SetRootBone(rig.hips->transform());
    ragdoll->AddBone(rig.spine->transform(), {-25, 0, 0});
    ragdoll->AddBone(rig.head->transform(), {-30, 10, 0});
    ragdoll->AddBone(rig.leftUpperArm->transform(), {-10, 0, -70});
    ragdoll->AddBone(rig.rightUpperArm->transform(), {-10, 0, 70});
    ragdoll->AddBone(rig.leftThigh->transform(), {-70, 0, -10});
    ragdoll->AddBone(rig.rightThigh->transform(), {-75, 0, 10});
    ragdoll->AddBone(rig.leftShin->transform(), {60, 0, 0});
    ragdoll->AddBone(rig.rightShin->transform(), {70, 0, 0});
    gen.ragdoll = ragdoll;
}

// Returns the record by value. It holds pointers to objects under the root, so the copy in the
// hub's list refers to the same model. The rig has to come before the ragdoll, the dust and the
// suits, which are all attached to its bones.
game::RobotGenerationalParts BuildGeneration(GameObject* root, game::CommonView& hub, int generation) {
    game::RobotGenerationalParts gen;
    gen.genName = fmt::format("Generation {}", generation);
    GameObject* model = Node(fmt::format("Generation{}", generation), root, {0, 0, 0});
    const float s = kGenerationScale[generation];
    model->transform()->SetLocalScale({s, s, s});
    gen.robotHolder = model;

    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(RobotAnimatorController());
    // Must sit on the same object as the animator: BuildRobotTemplate finds it again through
    // genAnim.
    auto* trigger = model->AddComponent<game::AnimationTrigger>();
    trigger->commonView = &hub;
    gen.genAnim = animator;

    RigBones rig = BuildRig(model, generation);
    gen.leftGunHolder = rig.leftGunHolder->transform();
    gen.rightGunHolde = rig.rightGunHolder->transform();
    gen.sholderGunHolder = rig.sholderGunHolder->transform();
    BuildRagdoll(rig, model, gen);

    const BurstLook dust{Color(0.55f, 0.5f, 0.45f, 0.8f),    5, 0.8f, 0.5f, 0.22f, -0.1f,
                         ParticleSystemShapeType::Hemisphere};
    // Parented to the shins, so each burst travels with its leg through the animation.
    gen.leftLeg = AddBurst("LeftLegDust", rig.leftShin, {0, -0.45f, 0}, dust);
    gen.rightLeg = AddBurst("RightLegDust", rig.rightShin, {0, -0.45f, 0}, dust);
    gen.genSuitPart = BuildSuitSets(rig);

    // Leaves one model showing, the same generation 0 whose parts BuildRobotTemplate copies into
    // the hub.
    if (generation != 0) model->SetActive(false);
    return gen;
}

// A free body at hip height that hit pushes go to; the robot rides its drift.
void BuildImpactBody(GameObject* root, game::CommonView& hub) {
    const Vector3 rest{0, kHipHeight, 0};
    GameObject* node = Node("ImpactBody", root, rest);
    auto* body = node->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 40;
    body->drag = 3;  // a push of a stuck arrow from 5 m out throws the robot about 3 m
    // With height and all rotation frozen, a push can only slide the body across the ground plane;
    // it can neither lift nor spin it.
    body->constraints =
        engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
    auto* impact = node->AddComponent<ImpactBody>();
    impact->body = body;
    // Read from the hub at this moment, so playerRb must already be set.
    impact->robotBody = hub.playerRb;
    // The same vector that placed the node; the two must agree for the rest position to match
    // where the body starts.
    impact->restLocalPosition = rest;
    hub.ragdollRbForImpact = body;
}

void BuildEffects(GameObject* root, game::CommonView& hub) {
    const ShieldEffect shield = BuildShieldEffect(root);
    hub.shieldEffect = shield.bubble;
    hub.shieldParticle = shield.particle;
    hub.speedEffect = BuildSpeedEffect(root);

    GameObject* crack = Node("DeadCrack", root, {0, 0.02f, 0});
    const Color soot(0.05f, 0.05f, 0.06f);
    Shape("Scorch", crack, Primitive::Cylinder, {0, 0, 0}, {0.9f, 0.01f, 0.9f}, soot);
    // Each bar runs through the centre and so draws two opposite rays. Five bars at 0, 36, 72, 108
    // and 144 degrees give ten rays spaced evenly around the circle.
    for (int i = 0; i < 5; ++i)
        Shape(fmt::format("Crack_{}", i), crack, Primitive::Box, {0, 0.005f, 0}, {0.05f, 0.012f, 0.95f}, soot,
              {0, i * 36.f, 0});
    crack->SetActive(false);
    hub.deadCrack = crack;

    hub.deadExplosion =
        AddBurst("DeadExplosion", root, {0, 1.1f, 0}, {Color(1.f, 0.5f, 0.1f), 40, 5, 0.7f, 0.35f, 0.4f});
    hub.deadExplosion->gameObject()->AddComponent<game::ParticleEffect>();  // off until the death plays it
    hub.generationUpdateParticleSystem =
        AddBurst("GenerationUpdate", root, {0, 0.1f, 0},
                 {Color(0.6f, 0.4f, 1.f), 50, 4, 0.8f, 0.25f, -0.2f, ParticleSystemShapeType::Circle});
    // Body slots in order: torso, both hands, both legs, helmet.
    const Vector3 slots[6] = {{0, 1.4f, 0.1f},    {-0.42f, 0.75f, 0}, {0.42f, 0.75f, 0},
                              {-0.17f, 0.35f, 0}, {0.17f, 0.35f, 0},  {0, 1.95f, 0}};
    // The list index is the slot number, so the order of the positions above must be kept, and the
    // count must match the array.
    for (int i = 0; i < 6; ++i)
        hub.partAssembleParticleList.push_back(AddBurst(fmt::format("PartAssemble_{}", i), root, slots[i],
                                                        {Color(1.f, 1.f, 0.6f), 16, 2, 0.5f, 0.15f}));
    // Unlike the other effects, this points at the spark template's own particle system and not at
    // a child of the robot.
    hub.partCollectParticle =
        engine::Templates::Get(kPartCollectSparkTemplate)->GetComponent<engine::ParticleSystem>();
}

}  // namespace

void BuildRobotTemplate(GameObject* root) {
    root->layer = kRobotLayer;
    root->tag = "Robot";
    auto* hub = root->AddComponent<game::CommonView>();
    root->AddComponent<game::AttackHandler>();
    root->AddComponent<game::HealthHandler>();
    root->AddComponent<game::ScoreHandler>();
    root->AddComponent<game::ModuleHandler>();
    root->AddComponent<game::PlayerView>();
    auto* collider = root->AddComponent<engine::BoxCollider>();
    // Size and centre go together: 0.95 is half of 1.9, so the box stands with its bottom on the
    // root's origin.
    collider->size = {0.9f, 1.9f, 0.7f};
    collider->center = {0, 0.95f, 0};
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->useGravity = false;  // robots walk on the arena's ground plane
    body->mass = 80;
    // Rotation about y is left free so that the robot can still turn.
    body->constraints = engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ |
                        engine::RigidbodyConstraints::FreezePositionY;
    hub->playerRb = body;

    BuildSensing(root, *hub);
    BuildImpactBody(root, *hub);
    // Pushed in ascending order, so the list index equals the generation number.
    for (int g = 0; g < 3; ++g) hub->generationalPartsList.push_back(BuildGeneration(root, *hub, g));

    // Generation 0 as the generation change would leave it: its rig, animator, holders and dust in charge.
    const game::RobotGenerationalParts& first = hub->generationalPartsList.front();
    // The reference above is taken after the last push_back, since a vector that grows may move
    // its elements and leave an earlier reference dangling.
    hub->currentRagdoll = first.ragdoll;
    hub->playerAnim = first.genAnim;
    hub->animationTrigger = first.genAnim->GetComponent<game::AnimationTrigger>();
    hub->rightGunHolderParent = first.rightGunHolde;
    hub->leftGunHolderParent = first.leftGunHolder;
    hub->sholderGunHolderParent = first.sholderGunHolder;
    hub->leftLegParticle = first.leftLeg;
    hub->rightLegParticle = first.rightLeg;

    hub->targetPoint = Node("TargetPoint", root, {0, 1.15f, 0})->transform();
    hub->defaultShootPoint = Node("DefaultShootPoint", root, {0, 1.1f, 6})->transform();
    hub->collectedPartHolder = Node("CollectedPartHolder", root, {0, 1, 0})->transform();
    hub->particleSystemHolder = Node("ParticleSystemHolder", root, {0, 1.2f, 0})->transform();
    hub->playerBossSpawnPos = Node("PlayerBossSpawnPos", root, {0, 0, -2.5f})->transform();
    hub->playerCameraTargetRefObj = Node("CameraTarget", root, {0, 1.2f, 0});
    BuildEffects(root, *hub);
}

}  // namespace content::robot

namespace content {

// The robot's builder gets the spark template in the middle of its own work, so the spark's name
// must be registered before the first robot is built. Defining it first keeps that true.
void DefineRobotTemplates() {
    engine::Templates::Define(robot::kPartCollectSparkTemplate, robot::BuildPartCollectSparkTemplate);
    engine::Templates::Define(robot::kRobotTemplate, robot::BuildRobotTemplate);
    engine::Templates::Define(robot::kProjectileTemplate, robot::BuildProjectileTemplate);
    engine::Templates::Define(robot::kBoostBeamTemplate, robot::BuildBoostBeamTemplate);
    engine::Templates::Define(robot::kHookBoostBulletTemplate, robot::BuildHookBoostBulletTemplate);
    engine::Templates::Define(robot::kClawBoostBladeTemplate, robot::BuildClawBoostBladeTemplate);
    engine::Templates::Define(robot::kBoomerangBoostTemplate, robot::BuildBoomerangBoostTemplate);
}

}  // namespace content
