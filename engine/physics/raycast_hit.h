#pragma once
// What a ray, sweep or overlap query reports about one collider it touched.
#include "engine/math/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  // follow Physics::queriesHitTriggers
    Ignore,
    Collide,
};

struct RaycastHit {
    Vector3 point;                 // world point of the hit (zero for overlaps found at the start of a sweep)
    Vector3 normal;                // world surface normal at the hit
    float distance = 0;            // along the query direction; 0 for initial overlaps
    Collider* collider = nullptr;  // valid until the end of the frame
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null for static colliders
    Transform* transform = nullptr;  // the body's transform when there is one, else the collider's
};

}  // namespace engine
