/*
 * Furnishes the duel stage under the given arena object and stores the pieces in the level view.
 * BuildDuelArena sets up the ring of pillars, then the two robots, the camera target, the pictures
 * and last the gift box. The box, its glow and its points are made in advance; box and glow start
 * switched off, and the view keeps pointers to them.
 */
#include "content/duel/duel_arena.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/duel/duel_pictures.h"
#include "content/duel/duel_robot.h"
#include "content/robot/robot_effects.h"
#include "content/robot/robot_shapes.h"
#include "engine/animation/animator.h"
#include "game/combat/boss_common_view.h"
#include "game/control/level_view.h"

namespace content::duel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using robot::Node;
using robot::Primitive;
using robot::Shape;

constexpr float kPi = 3.14159265f;
constexpr float kRobotSpacing = 2.0f;  // each robot's distance from the stage's centre
const Vector3 kCameraTarget{0, 3, 0};
const Vector3 kBoxEnd{0.3f, 0, -0.3f};  // between the robots, in the end camera's view
constexpr float kBoxDropHeight = 14;

const Color kBoxColour(0.95f, 0.75f, 0.2f);
const Color kRibbonColour(0.85f, 0.15f, 0.25f);
const Color kGlowColour(1.f, 0.97f, 0.6f, 0.22f);

// The lid opens backwards about its hinge at the back edge.
engine::AnimatorControllerPtr GiftBoxController() {
    static const engine::AnimatorControllerPtr controller = [] {
        auto closed = std::make_shared<engine::AnimationClip>("BoxClosed", 1, true);
        // BoxLid must be the name of the lid's node in BuildGiftBox, or the clips would move
        // nothing.
        closed->Bone("BoxLid").Euler(0, {0, 0, 0});
        auto open = std::make_shared<engine::AnimationClip>("BoxOpen", 0.5f, false);
        // Swings past its rest, to 125 degrees at 0.35, and settles back to 110 at 0.5.
        open->Bone("BoxLid").Euler(0, {0, 0, 0}).Euler(0.35f, {125, 0, 0}).Euler(0.5f, {110, 0, 0});
        auto c = std::make_shared<engine::AnimatorController>("GiftBox");
        c->AddBool("open");
        c->AddState("Closed", closed);
        c->AddState("Open", open);
        c->AddTransition("Closed", "Open").If("open").Duration(0.05f);
        return c;
    }();
    return controller;
}

void BuildGiftBox(GameObject* stage, game::LevelView& view) {
    GameObject* holder = Node("GiftBoxPoints", stage, {0, 0, 0});
    // Straight above the end point, so a straight path between them is vertical: from (0.3, 14,
    // -0.3) to (0.3, 0, -0.3).
    view.weaponBoxStartPoint =
        Node("WeaponBoxStartPoint", holder, kBoxEnd + Vector3(0, kBoxDropHeight, 0))->transform();
    view.weaponBoxEndPoint = Node("WeaponBoxEndPoint", holder, kBoxEnd)->transform();

    GameObject* box = Node("WeaponBox", holder, kBoxEnd, {0, -20, 0});
    Shape("BoxBody", box, Primitive::Box, {0, 0.55f, 0}, {1.4f, 1.1f, 1.4f}, kBoxColour);
    // The ribbons are 0.02 larger than the body where they cross its faces, so they show instead
    // of sharing its surface.
    Shape("RibbonFront", box, Primitive::Box, {0, 0.55f, 0}, {0.25f, 1.12f, 1.42f}, kRibbonColour);
    Shape("RibbonSide", box, Primitive::Box, {0, 0.55f, 0}, {1.42f, 1.12f, 0.25f}, kRibbonColour);
    // The node is the hinge, at the back edge; the lid's shapes are shifted by -0.72 to lie
    // centred over the box, so turning the node swings them about that edge.
    GameObject* lid = Node("BoxLid", box, {0, 1.1f, 0.72f});
    Shape("LidTop", lid, Primitive::Box, {0, 0.1f, -0.72f}, {1.55f, 0.25f, 1.55f}, kBoxColour);
    Shape("LidRibbon", lid, Primitive::Box, {0, 0.1f, -0.72f}, {0.27f, 0.27f, 1.57f}, kRibbonColour);
    Shape("Bow", lid, Primitive::Sphere, {0, 0.3f, -0.72f}, {0.45f, 0.3f, 0.45f}, kRibbonColour);
    auto* animator = box->AddComponent<engine::Animator>();
    animator->applyRootMotion = false;
    animator->SetController(GiftBoxController());
    view.boxAnim = animator;

    // The part rises from inside the box, shown twice its own size.
    GameObject* rise = Node("PartRise", box, {0, 0.6f, 0});
    // Doubles offsets as well as sizes: GunEndPos at 1.0 here lies 2.0 above GunStartPos, at 2.6
    // over the box's base against 0.6.
    rise->transform()->SetLocalScale({2, 2, 2});
    view.gunPosint = Node("GunPosint", rise, {0, 0, 0})->transform();
    view.gunEndPos = Node("GunEndPos", rise, {0, 1.0f, 0})->transform();
    view.gunStartPos = Node("GunStartPos", rise, {0, 0, 0})->transform();

    robot::BurstLook burst{Color(1.f, 0.9f, 0.4f), 60, 6, 0.8f, 0.3f};
    view.boxOpenParticle = robot::AddBurst("BoxOpenParticle", box, {0, 1.2f, 0}, burst);

    // The glow: a soft beam over the open box with sparkles rising in it.
    GameObject* glow = Node("BoxGlowLight", box, {0, 0, 0});
    Shape("Beam", glow, Primitive::Cylinder, {0, 2.4f, 0}, {1.3f, 2.4f, 1.3f}, kGlowColour, {0, 0, 0},
          engine::ShaderKind::Transparent);
    robot::BurstLook sparkle{Color(1.f, 1.f, 0.7f), 0, 1.5f, 1.2f, 0.15f};
    robot::AddLoop("Sparkles", glow, {0, 1.2f, 0}, sparkle, 30);
    glow->SetActive(false);
    view.boxGlowLight = glow;

    box->SetActive(false);  // shown by the end of the duel
    view.weaponBox = box;
}

// Pillars behind and beside the stage so that it reads as an arena of its own; none on the cameras' side.
void BuildStageRing(GameObject* stage) {
    const Color pillar(0.25f, 0.24f, 0.28f), flame(1.f, 0.45f, 0.15f);
    constexpr int kPillars = 5;
    constexpr float kRing = 8;
    for (int i = 0; i < kPillars; ++i) {
        // Spreads the pillars over a half circle: i from 0 to 4 gives 0, 45, 90, 135 and 180
        // degrees, so the first stands at (8, 0, 1), the middle one at (0, 0, 9) and the last at
        // (-8, 0, 1).
        const float angle = kPi * i / (kPillars - 1);  // from the right, round the back, to the left
        const Vector3 at(kRing * std::cos(angle), 0, kRing * std::sin(angle) + 1);
        GameObject* p = Node("Pillar_" + std::to_string(i), stage, at);
        Shape("Column", p, Primitive::Cylinder, {0, 2.5f, 0}, {0.7f, 2.5f, 0.7f}, pillar);
        Shape("Brazier", p, Primitive::Cylinder, {0, 5.1f, 0}, {1.0f, 0.15f, 1.0f}, pillar);
        Shape("Flame", p, Primitive::Sphere, {0, 5.4f, 0}, {0.6f, 0.7f, 0.6f}, flame, {0, 0, 0},
              engine::ShaderKind::Unlit);
    }
    Shape("Ring", stage, Primitive::Cylinder, {0, 0.02f, 0}, {7.0f, 0.02f, 7.0f}, Color(0.35f, 0.1f, 0.12f));
    Shape("RingInner", stage, Primitive::Cylinder, {0, 0.04f, 0}, {6.2f, 0.02f, 6.2f},
          Color(0.5f, 0.45f, 0.42f));
}

}  // namespace

void BuildDuelArena(GameObject* bossArena, game::LevelView& view) {
    BuildStageRing(bossArena);
    // The player's robot is placed at its waiting height while the boss is placed at height 0;
    // yaws of 90 and -90 turn them towards each other.
    game::BossCommonView* player =
        BuildDuelRobot(bossArena, "PlayerDuelRobot", true, {-kRobotSpacing, kDuelRobotWaitHeight, 0}, 90);
    game::BossCommonView* boss =
        BuildDuelRobot(bossArena, "BossDuelRobot", false, {kRobotSpacing, 0, 0}, -90);
    // Each robot needs the other, so the links can be set only once both exist.
    player->opponentBoss = boss;
    boss->opponentBoss = player;
    view.playerBossCommonView = player;

    // Moves a target point the view already has, and makes one under the arena only when there is
    // none. The position is local, so an existing point is placed relative to its own parent.
    if (view.bossAranaCameraTargetPoint)
        view.bossAranaCameraTargetPoint->SetLocalPosition(kCameraTarget);
    else
        view.bossAranaCameraTargetPoint =
            Node("BossArenaCameraTarget", bossArena, kCameraTarget)->transform();
    view.bigPlayerImage = BigPlayerPicture();
    view.bigBossImage = BigBossPicture();
    BuildGiftBox(bossArena, view);
}

}  // namespace content::duel
