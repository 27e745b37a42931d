#pragma once
// The physics module's settings and queries, and (for convenience) every physics component.
// Queries see the poses of the last physics step plus every transform written since; they may be called
// at any time. Collider pointers in results stay valid until the end of the frame.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Read at every physics step. Returns to its default when the engine is reset.
    static inline Vector3 gravity{0.f, -9.81f, 0.f};
    // Whether queries report trigger colliders unless a query says otherwise.
    static inline bool queriesHitTriggers = true;

    // Stops (or restores) contacts and trigger events between two layers (0..31); applies from the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Every layer pair collides again.
    static void ResetLayerCollisions();

    // Colliders overlapping a box (halfExtents: half the edge lengths), in creation order of the colliders.
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::identity(), int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Same into a reused vector (cleared first); returns the count.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                  std::vector<Collider*>& results,
                                  const Quaternion& orientation = Quaternion::identity(),
                                  int layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The nearest collider along a ray (direction need not be unit length) within maxDistance; fills hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, RaycastHit* hit = nullptr,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(origin, direction, maxDistance, layerMask, &hit, triggers);
    }
    // Every collider along the ray, in creation order of the colliders (sort by distance if needed).
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider a box meets when swept from center along direction for maxDistance, in creation order.
    // Colliders the box overlaps at the start are reported with distance 0 and point zero, so a sweep of
    // length 0 is an overlap test that returns hits.
    static std::vector<RaycastHit> BoxCastAll(
        const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
        const Quaternion& orientation = Quaternion::identity(), float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Same into a reused vector (cleared first); returns the count.
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::vector<RaycastHit>& results,
                               const Quaternion& orientation = Quaternion::identity(),
                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings the physics world up to date with every transform written since the last step (queries do this
    // themselves).
    static void SyncTransforms();

    // The collision matrix: bit b of ignoredLayers()[a] is set when layers a and b do not interact.
    static const std::array<uint32_t, 32>& ignoredLayers() { return ignored_; }
    // Bumped on every matrix change, so the world knows to refilter its pairs.
    static uint64_t layerMatrixVersion() { return matrixVersion_; }

private:
    static inline std::array<uint32_t, 32> ignored_{};
    static inline uint64_t matrixVersion_ = 0;
};

}  // namespace engine
