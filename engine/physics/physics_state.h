#pragma once
// Engine-private bookkeeping the physics world keeps per registered collider and body.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

namespace physics_detail {

struct BodyState;

// Tags in btCollisionObject::getUserIndex() of the dynamics world's objects.
enum ObjectTag : int { kTagStaticCollider = 1, kTagBody = 2 };

struct ColliderState {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    uint32_t serial = 0;
    size_t slot = 0;  // index in the world's collider lists (the transform version seen is kept there too)

    // The shape as built and the world scale it was built for.
    ColliderShape built;
    Vector3 builtScale;
    ScaledShape scaled;
    std::unique_ptr<btCollisionShape> shape;
    btTransform pose = btTransform::getIdentity();  // world pose of the shape's centre

    // Present in the collider world (triggers and queries) for as long as the collider is registered.
    std::unique_ptr<btCollisionObject> queryObject;
    // A solid collider without a body also stands in the dynamics world.
    std::unique_ptr<btCollisionObject> staticObject;
    // A trigger's entry in the world's tree of triggers, while it is in the collider world.
    btDbvtNode* triggerLeaf = nullptr;

    // Inputs of the pair filters as of the last sync.
    int layer = 0;
    bool trigger = false;
    BodyState* body = nullptr;  // set through PhysicsWorld::SetBody, which keeps the body's members

    // A disabled collider keeps its state, shape and objects (out of both worlds) for when it comes back.
    bool registered = false;
    bool needsSetup = true;  // look for the body and put the objects into the worlds at the next sync
    bool relocate = false;   // a body came: look for the body at the next sync
    bool reportedBadLayer = false;
    int pairCount = 0;  // tracked trigger pairs that involve this collider
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    GameObject* object = nullptr;
    size_t slot = 0;

    // The body's Bullet shape: the part's own shape when the body is a single solid collider on its own
    // object (no compound to walk in every contact test), else the compound of the parts (empty when the
    // body has none).
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool configured = false;  // flags and mass set for the current mode, layer and shape

    // A disabled body keeps its state and Bullet body (out of the world) for when it comes back.
    bool registered = false;
    bool shadowed = false;  // a second body on its object, which the colliders ignore
    // Registered colliders whose body this is (triggers included), in no particular order.
    std::vector<ColliderState*> members;
    // Solid colliders that make up the body, in creation order, and their poses relative to the body's
    // transform when the compound was built.
    std::vector<ColliderState*> parts;
    std::vector<btTransform> partPoses;
    bool partsDirty = true;           // membership or shapes changed: rebuild the compound
    bool partsMayHaveMoved = false;   // a part's transform changed: compare its pose
    btVector3 centerOfMass{0, 0, 0};  // in the body transform's space

    // Settings as applied to Bullet.
    bool kinematic = false;
    bool empty = true;  // no solid part: moves, but touches nothing
    int layer = 0;
    float mass = -1;
    float drag = -1, angularDrag = -1, dampingStep = -1;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 gravity;
    bool gravityApplied = false;
    bool constraintsApplied = false;
    bool placed = false;  // has been given its first pose
    bool reportedBadMass = false;

    uint64_t syncedVersion = UINT64_MAX;
    btTransform lastPose = btTransform::getIdentity();  // body pose after the last write-back
};

}  // namespace physics_detail
}  // namespace engine
