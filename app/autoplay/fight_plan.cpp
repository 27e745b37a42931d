#include "app/autoplay/fight_plan.h"

#include <algorithm>
#include <cmath>

namespace app::autoplay {
namespace {

using engine::Vector2;
using engine::Vector3;

Vector2 Ground(const Vector3& v) {
    return {v.x, v.z};
}

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vector2 Unit(Vector2 v) {
    const float length = Length(v);
    return length < 1e-5f ? Vector2(0, 0) : Vector2(v.x / length, v.y / length);
}

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float GroundDistance(const Vector3& a, const Vector3& b) {
    return Length(Ground(a) - Ground(b));
}

// An opponent's sensing box reaches about six metres ahead and two to either side; the margins cover
// its turning while it walks.
constexpr float kFireReach = 7.5f;
constexpr float kFireBehind = 0.5f;
constexpr float kFireHalfWidth = 2.8f;

constexpr float kCrowdRadius = 6;   // opponents this close to one another fight as a group
constexpr float kCrowdPenalty = 6;  // metres of walking one more opponent beside a target is worth
constexpr float kKeepTarget = 3;    // metres of walking the current target is worth over a new one
constexpr float kLineOfFireCost = 25;
constexpr float kCloseRadius = 4;  // other opponents nearer than this to the post are avoided
constexpr float kCloseCost = 6;    // per metre inside kCloseRadius
constexpr float kBehindCost = 2;   // standing in front of the target rather than behind it
constexpr float kOutsideCost = 30;
constexpr float kEdgeMargin = 1;    // the posts keep this far from the arena's edge
constexpr int kPosts = 24;          // candidate posts around the target
constexpr float kArrived = 1.2f;    // this near its post the robot turns to the target
constexpr float kPickupReach = 6;   // a pickup this near is taken on the way
constexpr float kPickupDetour = 2;  // ...when it is not much farther than the post
constexpr float kEscapeWeight = 1.5f;
constexpr float kTooClose = 2.5f;  // opponents nearer than this push the robot away
constexpr float kInPositionDegrees = 20;

bool InsideArena(const ArenaBounds& arena, const Vector3& p) {
    if (Length(Ground(p)) > arena.radius - kEdgeMargin) return false;
    if (arena.circle) return true;
    return p.x >= arena.xRange.x + kEdgeMargin && p.x <= arena.xRange.y - kEdgeMargin &&
           p.z >= arena.zRange.x + kEdgeMargin && p.z <= arena.zRange.y - kEdgeMargin;
}

int Crowd(const FightPicture& picture, int index) {
    int crowd = 0;
    for (size_t j = 0; j < picture.opponents.size(); ++j)
        if (static_cast<int>(j) != index &&
            GroundDistance(picture.opponents[j].position, picture.opponents[index].position) < kCrowdRadius)
            ++crowd;
    return crowd;
}

bool InAnyLineOfFire(const FightPicture& picture, const Vector3& point) {
    return std::any_of(picture.opponents.begin(), picture.opponents.end(),
                       [&](const SeenRobot& o) { return InLineOfFire(o, point); });
}

// A push out of every line of fire the robot stands in (sideways, away from the shooter's aim) and away
// from opponents it is about to bump into.
Vector2 Escape(const FightPicture& picture) {
    Vector2 push{0, 0};
    const Vector2 here = Ground(picture.position);
    for (const SeenRobot& o : picture.opponents) {
        const Vector2 offset = here - Ground(o.position);
        if (InLineOfFire(o, picture.position)) {
            const Vector2 f = Unit(Ground(o.forward));
            Vector2 side{f.y, -f.x};
            if (Dot(side, offset) < 0) side = Vector2(-side.x, -side.y);
            push = push + side;
        }
        const float distance = Length(offset);
        if (distance < kTooClose) push = push + Unit(offset) * ((kTooClose - distance) / kTooClose);
    }
    return push;
}

}  // namespace

float FiringDistance(game::GunModule gun) {
    switch (gun) {
        case game::GunModule::hook:
        case game::GunModule::claws:
        case game::GunModule::boomerang:
            return 3;
        default:
            return 3.5f;
    }
}

bool InLineOfFire(const SeenRobot& opponent, const Vector3& point) {
    const Vector2 offset = Ground(point) - Ground(opponent.position);
    const Vector2 f = Unit(Ground(opponent.forward));
    const float ahead = Dot(offset, f);
    const float side = std::fabs(offset.x * f.y - offset.y * f.x);
    return ahead > -kFireBehind && ahead < kFireReach && side < kFireHalfWidth;
}

int PickTarget(const FightPicture& picture, int current) {
    int best = -1;
    float bestCost = 0;
    for (size_t i = 0; i < picture.opponents.size(); ++i) {
        const int index = static_cast<int>(i);
        float cost = GroundDistance(picture.position, picture.opponents[i].position) +
                     kCrowdPenalty * static_cast<float>(Crowd(picture, index));
        if (index == current) cost -= kKeepTarget;
        if (best < 0 || cost < bestCost) {
            best = index;
            bestCost = cost;
        }
    }
    return best;
}

Vector3 FiringPost(const FightPicture& picture, int target) {
    const SeenRobot& aim = picture.opponents[target];
    const float distance = FiringDistance(picture.gun);
    const Vector2 facing = Unit(Ground(aim.forward));
    Vector3 best = aim.position;
    float bestCost = 0;
    for (int k = 0; k < kPosts; ++k) {
        const float angle = 2 * engine::Mathf::PI * static_cast<float>(k) / kPosts;
        const Vector2 direction{std::sin(angle), std::cos(angle)};
        const Vector3 post{aim.position.x + direction.x * distance, picture.position.y,
                           aim.position.z + direction.y * distance};
        float cost = GroundDistance(post, picture.position) + kBehindCost * (1 + Dot(direction, facing));
        for (size_t j = 0; j < picture.opponents.size(); ++j) {
            const SeenRobot& o = picture.opponents[j];
            if (InLineOfFire(o, post)) cost += kLineOfFireCost;
            const float near = GroundDistance(o.position, post);
            if (static_cast<int>(j) != target && near < kCloseRadius)
                cost += kCloseCost * (kCloseRadius - near);
        }
        if (!InsideArena(picture.arena, post)) cost += kOutsideCost;
        if (k == 0 || cost < bestCost) {
            best = post;
            bestCost = cost;
        }
    }
    return best;
}

FightMove PlanMove(const FightPicture& picture, int target) {
    FightMove move;
    move.goal = picture.position;
    if (target < 0 || target >= static_cast<int>(picture.opponents.size())) return move;
    move.target = target;
    const Vector3 there = picture.opponents[target].position;
    const Vector3 post = FiringPost(picture, target);
    move.goal = post;
    const float toPost = GroundDistance(post, picture.position);
    for (const Vector3& pickup : picture.pickups) {
        const float toPickup = GroundDistance(pickup, picture.position);
        if (toPickup < kPickupReach && toPickup < toPost + kPickupDetour &&
            !InAnyLineOfFire(picture, pickup) &&
            GroundDistance(pickup, picture.position) <= GroundDistance(move.goal, picture.position))
            move.goal = pickup;
    }
    const bool atPost = move.goal.x == post.x && move.goal.z == post.z && toPost < kArrived;
    const Vector2 towards = Unit(Ground(atPost ? there : move.goal) - Ground(picture.position));
    move.steer = atPost ? towards : Unit(towards + Escape(picture) * kEscapeWeight);
    if (Length(move.steer) < 1e-5f) move.steer = towards;
    if (atPost) {
        const Vector2 to = Unit(Ground(there) - Ground(picture.position));
        const Vector2 facing = Unit(Ground(picture.forward));
        move.inPosition = Dot(to, facing) >= std::cos(kInPositionDegrees * engine::Mathf::Deg2Rad);
    }
    return move;
}

}  // namespace app::autoplay
