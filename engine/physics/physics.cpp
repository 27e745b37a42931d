// Layer matrix and queries. Queries run against the collider world (one object per enabled collider),
// brought up to date with moved transforms first.
#include "engine/physics/physics.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_overlap.h"

namespace engine {
namespace {

using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::PhysicsWorld;
using physics_detail::ToBt;

// The default maxDistance is infinity, and infinity times a zero direction component would make
// the end point NaN.
constexpr float kLongestQuery = 1e5f;  // rays and sweeps need finite ends

// Callers must stop on false: the layer is used as an index into the 32 matrix rows and as a shift
// count.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    Debug::LogErrorf("Physics::{}: layer {} is outside 0..31; ignored", what, layer);
    return false;
}

// UseGlobal reads the static setting at the time of the query, so a change applies to the next
// query; an explicit choice overrides it.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers
                                                   : q == QueryTriggerInteraction::Collide;
}

// The test shared by overlaps, rays and sweeps, run on broadphase proxies before any exact shape
// test. It reads the layer and trigger flag stored at the last sync, not the live components,
// which is one more reason to sync before every query.
struct Filter {
    int mask;
    bool triggers;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const ColliderState* c =
            PhysicsWorld::StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Objects without a ColliderState are refused here, so the ray queries can dereference the
        // state of a hit without a null check.
        if (!c || (c->trigger && !triggers)) return false;
        return LayerMask::Contains(mask, c->layer);
    }
};

// Used both to sort the overlaps and to search them in the box sweep; the two must keep using the
// same order.
bool ByCreation(const ColliderState* a, const ColliderState* b) {
    return a->serial < b->serial;
}

// Collects every collider whose bounds meet the query's and whose shape overlaps it.
struct OverlapCollector : btBroadphaseAabbCallback {
    Filter filter;
    const btConvexShape* shape;
    btTransform pose;
    std::vector<ColliderState*>* found;
    // Returns true for rejected and accepted proxies alike, so that a result never asks the
    // broadphase to stop early.
    bool process(const btBroadphaseProxy* proxy) override {
        if (!filter.Accepts(proxy)) return true;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The cast holds because box, sphere, capsule and cylinder are all convex in Bullet. A
        // compound or mesh shape in the collider world would make it invalid.
        auto* other = static_cast<const btConvexShape*>(object->getCollisionShape());
        if (physics_detail::ShapesOverlap(*shape, pose, *other, object->getWorldTransform()))
            found->push_back(PhysicsWorld::StateOf(object));
        return true;
    }
};

// The overlapping colliders of a shape at a pose, sorted by creation.
void OverlapStates(const btConvexShape& shape, const btTransform& pose, Filter filter,
                   std::vector<ColliderState*>& out) {
    out.clear();
    btCollisionWorld& world = PhysicsWorld::Get().colliderWorld();
    // Must come before the broadphase test, which would otherwise search the old bounds of
    // colliders that have moved.
    PhysicsWorld::Get().SyncForQueries();
    OverlapCollector collector;
    collector.filter = filter;
    collector.shape = &shape;
    collector.pose = pose;
    collector.found = &out;
    btVector3 min, max;
    // The bounds only narrow the candidates: a rotated box can meet another's bounds without
    // touching its shape, and the collector settles that.
    shape.getAabb(pose, min, max);
    world.getBroadphase()->aabbTest(min, max, collector);
    // The broadphase visits its proxies in no useful order. Sorting makes results repeatable, and
    // BoxCastNonAlloc relies on it for its binary search.
    std::sort(out.begin(), out.end(), ByCreation);
}

// One buffer shared by all overlap tests, so it keeps its capacity between queries. Its contents
// last only until the next OverlapStates call that uses it, and it must not be used from two
// threads at once.
std::vector<ColliderState*>& Scratch() {
    static std::vector<ColliderState*> states;  // queries never nest
    return states;
}

void ToColliders(const std::vector<ColliderState*>& states, std::vector<Collider*>& out) {
    out.clear();
    out.reserve(states.size());
    for (ColliderState* s : states) out.push_back(s->collider);
}

// A collider that belongs to a body reports the body's transform, not its own; one without a body
// reports its own transform and a null rigidbody.
RaycastHit MakeHit(const ColliderState& s, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = s.collider;
    hit.rigidbody = s.body ? s.body->rigidbody : nullptr;
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : s.collider->transform();
    return hit;
}

// Writes both outputs even when it returns false. Direction (0, 0, 5) with maxDistance 10 gives
// unit (0, 0, 1) and length 10; a zero direction or a length of 0 or less is refused.
bool SensibleRay(const Vector3& direction, float maxDistance, Vector3& unit, float& length) {
    unit = direction.normalized();
    length = std::min(maxDistance, kLongestQuery);
    return unit.sqrMagnitude() > 0 && length > 0;  // false for NaN lengths too
}

btBoxShape MakeBox(const Vector3& halfExtents) {
    // Negative half extents count as positive, and a zero one becomes 1e-4, so a flat query box
    // still has some thickness.
    btBoxShape box(btVector3(std::max(std::abs(halfExtents.x), 1e-4f),
                             std::max(std::abs(halfExtents.y), 1e-4f),
                             std::max(std::abs(halfExtents.z), 1e-4f)));
    box.setMargin(0);  // exact edges
    return box;
}

}  // namespace

// --- layers -------------------------------------------------------------------------------------------

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    // Kept for comparison, so that repeating a setting already in force doesn't bump the version
    // and cause needless refiltering.
    const std::array<uint32_t, 32> before = ignored_;
    if (ignore) {
        // Both rows are written to keep the matrix symmetric. Ignoring layers 3 and 5 sets bit 5
        // in row 3 and bit 3 in row 5; with equal layers both lines touch the same bit.
        ignored_[layer1] |= 1u << layer2;
        ignored_[layer2] |= 1u << layer1;
    } else {
        ignored_[layer1] &= ~(1u << layer2);
        ignored_[layer2] &= ~(1u << layer1);
    }
    if (before != ignored_) ++matrixVersion_;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision"))
        return false;
    // One row is enough because the matrix is symmetric. An invalid layer was answered with false
    // above, the same as a pair that collides.
    return ((ignored_[layer1] >> layer2) & 1u) != 0;
}

void Physics::ResetLayerCollisions() {
    const std::array<uint32_t, 32> none{};
    if (ignored_ == none) return;
    ignored_ = none;
    ++matrixVersion_;
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncForQueries();
}

// --- overlaps -----------------------------------------------------------------------------------------

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::vector<Collider*>& results, const Quaternion& orientation, int layerMask,
                                QueryTriggerInteraction triggers) {
    btBoxShape box = MakeBox(halfExtents);
    // The sorted states go into the scratch buffer first, and ToColliders then replaces the
    // caller's results with the public pointers.
    OverlapStates(box, ToBt(center, orientation), Filter{layerMask, HitsTriggers(triggers)}, Scratch());
    ToColliders(Scratch(), results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapBoxNonAlloc(center, halfExtents, out, orientation, layerMask, triggers);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // The radius gets the same treatment as box half extents: its absolute value, and at least
    // 1e-4.
    btSphereShape sphere(std::max(std::abs(radius), 1e-4f));
    OverlapStates(sphere, ToBt(center, Quaternion::identity()), Filter{layerMask, HitsTriggers(triggers)},
                  Scratch());
    ToColliders(Scratch(), results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    return out;
}

// --- rays ---------------------------------------------------------------------------------------------

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length;
    // On every false return the caller's hit is left untouched, so it must not be read without
    // checking the result.
    if (!SensibleRay(direction, maxDistance, unit, length)) return false;
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        Filter filter;
        Closest(const btVector3& from, const btVector3& to, Filter f)
            : ClosestRayResultCallback(from, to), filter(f) {}
        // Replaces Bullet's own group and mask test, so only the layer mask and trigger choice
        // decide what the ray can hit. Rejecting here also keeps an ignored collider from hiding
        // one behind it.
        bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    };
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    Closest closest(from, to, Filter{layerMask, HitsTriggers(triggers)});
    btCollisionWorld& world = PhysicsWorld::Get().colliderWorld();
    // Needed before rayTest for both the poses and the filter's stored layers and flags.
    PhysicsWorld::Get().SyncForQueries();
    world.rayTest(from, to, closest);
    if (!closest.hasHit()) return false;
    if (hit) {
        // Bullet reports the hit as a fraction of the segment, which MakeHit needs as a distance:
        // fraction 0.25 of a length of 100 is 25.
        const ColliderState* s = PhysicsWorld::StateOf(closest.m_collisionObject);
        *hit = MakeHit(*s, FromBt(closest.m_hitPointWorld), FromBt(closest.m_hitNormalWorld).normalized(),
                       static_cast<float>(closest.m_closestHitFraction) * length);
    }
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 unit;
    float length;
    if (!SensibleRay(direction, maxDistance, unit, length)) return out;
    // Unlike the closest-hit callback, this one doesn't shorten the ray after a hit, so colliders
    // behind the first are still found.
    struct All : btCollisionWorld::AllHitsRayResultCallback {
        Filter filter;
        All(const btVector3& from, const btVector3& to, Filter f)
            : AllHitsRayResultCallback(from, to), filter(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    };
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    All all(from, to, Filter{layerMask, HitsTriggers(triggers)});
    btCollisionWorld& world = PhysicsWorld::Get().colliderWorld();
    PhysicsWorld::Get().SyncForQueries();
    world.rayTest(from, to, all);
    // The callback's arrays run in parallel: index i gives the object, point, normal and fraction
    // of one hit.
    for (int i = 0; i < all.m_collisionObjects.size(); ++i) {
        const ColliderState* s = PhysicsWorld::StateOf(all.m_collisionObjects[i]);
        out.push_back(MakeHit(*s, FromBt(all.m_hitPointWorld[i]),
                              FromBt(all.m_hitNormalWorld[i]).normalized(),
                              static_cast<float>(all.m_hitFractions[i]) * length));
    }
    // Hits arrive in the order Bullet walks its tree, not by distance or creation. The stable sort
    // keeps the arrival order of hits on the same collider.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.collider->creationOrder() < b.collider->creationOrder();
    });
    return out;
}

// --- box sweeps ---------------------------------------------------------------------------------------

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::vector<RaycastHit>& results, const Quaternion& orientation,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    const Filter filter{layerMask, HitsTriggers(triggers)};
    btBoxShape box = MakeBox(halfExtents);
    const btTransform start = ToBt(center, orientation);
    std::vector<ColliderState*>& overlapping = Scratch();
    // Runs even for a zero length or direction, and also syncs the world, so the sweep below needs
    // no sync of its own.
    OverlapStates(box, start, filter, overlapping);
    const Vector3 unit = direction.normalized();
    // Starting overlaps have no contact point or surface normal to report; the normal is simply
    // set against the direction of travel, and is zero when there is none.
    for (ColliderState* s : overlapping) results.push_back(MakeHit(*s, Vector3::zero(), -unit, 0));

    const float length = std::min(maxDistance, kLongestQuery);
    // Without a usable length and direction, the starting overlaps are the whole result, already
    // in creation order.
    if (length > 0 && unit.sqrMagnitude() > 0) {
        struct Sweep : btCollisionWorld::ConvexResultCallback {
            Filter filter;
            // Points at the scratch buffer, which must stay unchanged and sorted by creation until
            // the sweep ends.
            const std::vector<ColliderState*>* skip;
            float length;
            Vector3 unit;
            std::vector<RaycastHit>* out;
            bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                     bool normalInWorldSpace) override {
                ColliderState* s = PhysicsWorld::StateOf(r.m_hitCollisionObject);
                // A collider touching the box at the start can be met again by the sweep; it is
                // skipped because its hit with distance 0 is already in the results.
                if (!s || std::binary_search(skip->begin(), skip->end(), s, ByCreation))
                    return m_closestHitFraction;
                // A normal given in the object's space is turned by the basis alone: it is a
                // direction, so the object's position must not be added.
                btVector3 normal =
                    normalInWorldSpace
                        ? r.m_hitNormalLocal
                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                out->push_back(MakeHit(*s, FromBt(r.m_hitPointLocal), FromBt(normal).normalized(),
                                       static_cast<float>(r.m_hitFraction) * length));
                // The fraction is never lowered here, so it stays at its starting value and
                // farther colliders aren't cut off by nearer ones.
                return m_closestHitFraction;  // keep going: every hit counts
            }
        } sweep;
        sweep.filter = filter;
        sweep.skip = &overlapping;
        sweep.length = length;
        sweep.unit = unit;
        sweep.out = &results;
        // Start and end share one rotation, so the box slides without turning.
        const btTransform end(start.getRotation(), start.getOrigin() + ToBt(unit * length));
        PhysicsWorld::Get().colliderWorld().convexSweepTest(&box, start, end, sweep);
        // The starting overlaps stand first and the sweep's hits follow in Bullet's order; sorting
        // merges both into one creation order. With overlap serials 2 and 7 and a sweep hit of
        // serial 4, the result runs 2, 4, 7.
        std::stable_sort(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.collider->creationOrder() < b.collider->creationOrder();
        });
    }
    return static_cast<int>(results.size());
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    BoxCastNonAlloc(center, halfExtents, direction, out, orientation, maxDistance, layerMask, triggers);
    return out;
}

}  // namespace engine
