#include "content/arena_template.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/arena_floor.h"
#include "content/big_robot.h"
#include "content/duel/duel_arena.h"
#include "content/procedural/shapes.h"
#include "engine/physics/box_collider.h"
#include "game/control/boss_assemble_handler.h"
#include "game/control/level_view.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kPi = 3.14159265f;
constexpr float kGroundThickness = 0.5f;
constexpr float kWallHeight = 1.5f;
constexpr float kWallThickness = 0.6f;
constexpr int kDiscWallSegments = 24;
constexpr float kSpawnInset = 0.7f;  // spawn ring as a share of the arena's half extents
constexpr float kTileSize = 2.75f;   // metres between the tile lines of a rectangular floor
// Shades of the level's colour: the floor a darker mid-tone under markings in the colour itself, so the
// robots and the aim cones stand out from it; the walls darker still.
constexpr float kGroundShade = 0.75f;
constexpr float kWallShade = 0.42f;

GameObject* Child(const std::string& name, GameObject* parent, const Vector3& position = {0, 0, 0},
                  const Vector3& scale = {1, 1, 1}) {
    GameObject* o = GameObject::Create(name, parent->transform());
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    return o;
}

// The colours of one arena, all from the level's own.
struct Palette {
    engine::Color ground;
    engine::Color wall;
    engine::Color marking;
};

engine::Color Shade(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, 1};
}

// A slab whose top face is the plane y = 0 (round arenas draw it as a disc; it collides as a box).
void AddGround(GameObject* parent, const Vector3& size, const engine::Color& color, bool round) {
    GameObject* ground =
        Child("Ground", parent, {0, -kGroundThickness / 2, 0}, {size.x, kGroundThickness, size.z});
    AddShape(ground, round ? UnitCylinder() : UnitBox(), color);
    ground->AddComponent<engine::BoxCollider>();  // a unit box, scaled by the slab's transform
    ground->layer = kMissileImpactLayer;          // a missile diving into the ground blows up there
}

void AddWall(GameObject* parent, int index, const Vector3& centre, float yawDegrees, float length,
             const engine::Color& color) {
    GameObject* wall =
        Child(fmt::format("Wall_{:02}", index), parent, centre, {length, kWallHeight, kWallThickness});
    wall->transform()->SetLocalRotation(Quaternion::Euler(0, yawDegrees, 0));
    wall->layer = kBlockingLayer;
    AddShape(wall, UnitBox(), color);
    wall->AddComponent<engine::BoxCollider>();
}

void BuildDisc(GameObject* playArena, float radius, const Palette& palette) {
    AddGround(playArena, {radius * 2 + 2, 0, radius * 2 + 2}, palette.ground, true);
    AddDiscMarkings(playArena, radius, palette.marking);
    GameObject* walls = Child("Walls", playArena);
    const float ring = radius + kWallThickness / 2;
    // Sized by the outer face: segments cut at the centre line leave wedge-shaped slits outside.
    const float segment = DiscWallSegmentLength(radius);
    for (int i = 0; i < kDiscWallSegments; ++i) {
        const float angle = 2 * kPi * i / kDiscWallSegments;
        const Vector3 centre(ring * std::cos(angle), kWallHeight / 2, ring * std::sin(angle));
        // The wall's length runs along its local x; turn it tangent to the ring.
        const float yaw = 90.f - angle * 180.f / kPi;
        AddWall(walls, i, centre, yaw, segment, palette.wall);
    }
}

void BuildRectangle(GameObject* playArena, const ArenaEntry& arena, const Palette& palette) {
    const float width = arena.lengthRange.y - arena.lengthRange.x;
    const float depth = arena.wideRange.y - arena.wideRange.x;
    const float cx = (arena.lengthRange.x + arena.lengthRange.y) / 2;
    const float cz = (arena.wideRange.x + arena.wideRange.y) / 2;
    GameObject* ground = Child("GroundOffset", playArena, {cx, 0, cz});
    AddGround(ground, {width + 2, 0, depth + 2}, palette.ground, false);
    AddTileMarkings(ground, width, depth, kTileSize, palette.marking);
    GameObject* walls = Child("Walls", playArena);
    const float h = kWallHeight / 2, t = kWallThickness / 2;
    AddWall(walls, 0, {cx, h, arena.wideRange.y + t}, 0, width + 2 * kWallThickness, palette.wall);
    AddWall(walls, 1, {cx, h, arena.wideRange.x - t}, 0, width + 2 * kWallThickness, palette.wall);
    AddWall(walls, 2, {arena.lengthRange.y + t, h, cz}, 90, depth, palette.wall);
    AddWall(walls, 3, {arena.lengthRange.x - t, h, cz}, 90, depth, palette.wall);
}

// Spawn points on a ring (disc) or an ellipse (rectangle) inside the arena, each facing its centre.
void AddSpawnPoints(GameObject* root, game::LevelView* view, const ArenaEntry& arena) {
    GameObject* holder = Child("SpawnPoints", root);
    Vector3 centre(0, 0, 0);
    float rx = arena.radius * kSpawnInset, rz = rx;
    if (!arena.isCircle) {
        centre = Vector3((arena.lengthRange.x + arena.lengthRange.y) / 2, 0,
                         (arena.wideRange.x + arena.wideRange.y) / 2);
        rx = (arena.lengthRange.y - arena.lengthRange.x) / 2 * kSpawnInset;
        rz = (arena.wideRange.y - arena.wideRange.x) / 2 * kSpawnInset;
    }
    for (int i = 0; i < arena.spawnPoints; ++i) {
        const float angle = 2 * kPi * i / arena.spawnPoints + kPi / 2;
        const Vector3 at = centre + Vector3(rx * std::cos(angle), 0, rz * std::sin(angle));
        GameObject* point = Child(fmt::format("SpawnPoint_{:02}", i), holder, at);
        point->transform()->LookAt(centre);
        view->robotSpawnPosList.push_back(point->transform());
    }
}

}  // namespace

float DiscWallSegmentLength(float radius) {
    return 2 * (radius + kWallThickness) * std::tan(kPi / kDiscWallSegments);
}

float ArenaClampRadius(const ArenaEntry& arena) {
    if (arena.isCircle) return arena.radius;
    // The farthest corner from the world origin, about which the clamp circle is drawn.
    const float x = std::max(std::abs(arena.lengthRange.x), std::abs(arena.lengthRange.y));
    const float z = std::max(std::abs(arena.wideRange.x), std::abs(arena.wideRange.y));
    return std::max(arena.radius, std::sqrt(x * x + z * z));
}

std::string ArenaTemplateName(int index) {
    return fmt::format("Arena_{:02}", index);
}

void BuildArenaTemplate(GameObject* root, const LevelEntry& level, int bigRobotStage) {
    const ArenaEntry& arena = level.arena;
    auto* view = root->AddComponent<game::LevelView>();
    view->isCurrentArenaIsCircle = arena.isCircle;
    view->radious = ArenaClampRadius(arena);
    view->isThisBossLevel = arena.boss;
    if (arena.isCircle) {
        view->lengthRange = {-arena.radius, arena.radius};
        view->wideRange = {-arena.radius, arena.radius};
    } else {
        view->lengthRange = arena.lengthRange;
        view->wideRange = arena.wideRange;
    }

    const Palette palette{Shade(level.color, kGroundShade), Shade(level.color, kWallShade), level.color};
    GameObject* playArena = Child("PlayArena", root);
    view->playArena = playArena;
    if (arena.isCircle)
        BuildDisc(playArena, arena.radius, palette);
    else
        BuildRectangle(playArena, arena, palette);
    AddSpawnPoints(root, view, arena);

    // The duel stage is shown by the boss-fight intro; every arena has one so the intro never finds none.
    GameObject* bossArena = Child("BossArena", root);
    bossArena->SetActive(false);
    AddGround(bossArena, {arena.radius * 2, 0, arena.radius * 2}, palette.ground, true);
    view->bossArena = bossArena;
    GameObject* cameraTarget = Child("BossArenaCameraTarget", bossArena, {0, 2, 0});
    view->bossAranaCameraTargetPoint = cameraTarget->transform();
    if (arena.boss) duel::BuildDuelArena(bossArena, *view);

    view->bossAssembler = BuildBigRobot(root, bigRobotStage);
}

}  // namespace content
