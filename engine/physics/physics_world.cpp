#include "engine/physics/physics_world.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/capsule_contact_algorithm.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_overlap.h"

namespace engine::physics_detail {
namespace {

constexpr float kFriction = 0.6f;
constexpr float kMinMass = 1e-4f;
constexpr float kTeleportSpeed = 100.f;  // metres per second above which a kinematic move is a teleport

bool LayersIgnored(int a, int b) {
    return ((Physics::ignoredLayers()[a] >> b) & 1u) != 0;
}

btTransform PoseOf(const Transform& t) {
    return ToBt(t.position(), t.rotation());
}

btTransform ShapePose(const ColliderState& c) {
    return btTransform(ToBt(c.transform->rotation()), ToBt(ShapeWorldCenter(c.built, *c.transform)));
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Within float round-off of poses some tens of metres from the origin (a millimetre, a tenth of a degree).
bool NearlySamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-6 &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1 - 1e-6;
}

// Damping per second for a body that loses drag × dt of its speed every step.
btScalar DampingFor(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    const double keptPerStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    const double keptPerSecond = std::pow(keptPerStep, 1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - keptPerSecond, 0.0, 1.0));
}

btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasConstraint(c, x) ? 0.f : 1.f, HasConstraint(c, y) ? 0.f : 1.f,
            HasConstraint(c, z) ? 0.f : 1.f};
}

// Pairs the dynamics world simulates: something that moves freely, touching something that has a shape,
// on layers that interact.
struct DynamicsFilter : btOverlapFilterCallback {
    struct Side {
        int layer;
        bool moves;
        bool empty;
    };
    static Side Describe(const btCollisionObject* o) {
        if (o->getUserIndex() == kTagBody) {
            auto* b = static_cast<const BodyState*>(o->getUserPointer());
            return {b->layer, !b->kinematic, b->empty};
        }
        auto* c = static_cast<const ColliderState*>(o->getUserPointer());
        return {c->layer, false, false};
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Side a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Side b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a.moves && !b.moves) return false;
        if (a.empty || b.empty) return false;
        return !LayersIgnored(a.layer, b.layer);
    }
};

bool TriggerPairEligible(const ColliderState& a, const ColliderState& b) {
    if (!a.trigger && !b.trigger) return false;
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;  // two parts of one body
    return !LayersIgnored(a.layer, b.layer);
}

// Called for every trigger whose bounds meet a collider's in the collider world: keeps the trigger pairs
// whose shapes overlap.
struct TriggerPairCollector : btDbvt::ICollide {
    TriggerTracker* tracker = nullptr;
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* triggerLeaf, const btDbvtNode* colliderLeaf) override {
        auto* trigger = static_cast<ColliderState*>(triggerLeaf->data);
        const btBroadphaseProxy* proxy = static_cast<const btDbvtProxy*>(colliderLeaf->data);
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        ColliderState* s = PhysicsWorld::StateOf(other);
        // Two triggers find each other: the one made first observes the pair.
        if (!s || s == trigger || (s->trigger && s->serial < trigger->serial)) return;
        if (!TriggerPairEligible(*trigger, *s)) return;
        const btCollisionObject* own = trigger->queryObject.get();
        const btBroadphaseProxy* ownProxy = own->getBroadphaseHandle();
        // The trees hold enlarged bounds; the exact ones come first, then the shapes decide.
        if (!TestAabbAgainstAabb2(ownProxy->m_aabbMin, ownProxy->m_aabbMax, proxy->m_aabbMin,
                                  proxy->m_aabbMax))
            return;
        if (ShapesOverlap(
                *static_cast<const btConvexShape*>(own->getCollisionShape()), own->getWorldTransform(),
                *static_cast<const btConvexShape*>(other->getCollisionShape()), other->getWorldTransform()))
            tracker->Observe(trigger, s);
    }
};

// Bounds of a collider-world object as its broadphase entry has them.
btDbvtVolume VolumeOf(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
}

constexpr btScalar kTriggerLeafMargin = 0.5f;  // a trigger's tree entry moves only once it leaves this slack

// The collider world keeps no pairs: triggers look for theirs (FindTriggerPairs), queries need none.
struct NoPairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
};

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};

    btCollisionDispatcher queryDispatcher{&config};
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld colliders{&queryDispatcher, &queryBroadphase, &config};

    // The triggers of the collider world again, alone: their pairs are this tree against the broadphase's.
    btDbvt triggerTree;

    DynamicsFilter dynamicsFilter;
    NoPairs noPairs;
    CapsuleContactAlgorithms capsuleContacts;

    Bullet() {
        // Robots are capsules on box and cylinder floors and walls: their contacts need no GJK.
        capsuleContacts.RegisterWith(dispatcher, config);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&dynamicsFilter);
        queryBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&noPairs);
        // Bodies never sleep, so only moved static objects need their bounds refreshed, which we do by hand.
        dynamics.setForceUpdateAllAabbs(false);
        colliders.setForceUpdateAllAabbs(false);
        dynamics.setGravity(btVector3(0, 0, 0));  // every body carries its own gravity
        // New pairs are looked for only around a body that outgrew its enlarged bounds, not tree against tree
        // every step; the collider world's broadphase never looks for pairs at all.
        broadphase.m_deferedcollide = false;
        queryBroadphase.m_deferedcollide = true;
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* world = new PhysicsWorld();  // never destroyed: components may outlive statics
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    Engine::SetHook(EnginePhase::PhysicsStep, "physics", [] { Get().Step(Time::deltaTime); });
    Engine::SetHook(EnginePhase::SceneUnloaded, "physics", [] { Get().OnSceneUnloaded(); });
}

void PhysicsWorld::EnsureBullet() {
    if (!bullet_) bullet_ = std::make_unique<Bullet>();
}

btCollisionWorld& PhysicsWorld::colliderWorld() {
    EnsureBullet();
    return bullet_->colliders;
}

ColliderState* PhysicsWorld::StateOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderState*>(object->getUserPointer()) : nullptr;
}

void PhysicsWorld::OnSceneUnloaded() {
    // Objects kept across the load stay registered; with nothing left, start from a fresh Bullet world so
    // that every scene (and test) simulates the same way.
    if (colliders_.empty() && bodies_.empty()) {
        tracker_.Clear();
        bullet_.reset();
    }
}

// --- registration -------------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider* collider) {
    if (!collider || !collider->gameObject()) return;
    ColliderState* s = collider->physicsState();
    if (s && s->registered) return;
    if (!s) {
        // Kept from here on, also while the collider is disabled, so that coming back costs no rebuild.
        s = new ColliderState();
        s->collider = collider;
        s->transform = collider->transform();
        s->serial = collider->creationOrder();
        collider->SetPhysicsState(s);
    }
    s->registered = true;
    s->needsSetup = true;
    s->slot = colliders_.size();
    colliders_.push_back(s);
    watched_.push_back(s->transform);
    seenVersion_.push_back(UINT64_MAX);
}

void PhysicsWorld::Unregister(Collider* collider) {
    ColliderState* s = collider ? collider->physicsState() : nullptr;
    if (!s || !s->registered) return;
    auto exits = tracker_.TakePairsOf(*s);
    Detach(*s);
    SetBody(*s, nullptr);
    const size_t slot = s->slot;
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot = slot;
    colliders_.pop_back();
    watched_[slot] = watched_.back();
    watched_.pop_back();
    seenVersion_[slot] = seenVersion_.back();
    seenVersion_.pop_back();
    s->registered = false;
    // Last, because the callbacks may change the world again.
    TriggerTracker::DeliverExits(exits);
}

void PhysicsWorld::Discard(Collider* collider) {
    ColliderState* s = collider ? collider->physicsState() : nullptr;
    if (!s) return;
    if (s->registered) {
        tracker_.TakePairsOf(*s);  // nobody is left to hear the exits
        Unregister(collider);
    }
    collider->SetPhysicsState(nullptr);
    delete s;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    if (!rb || !rb->gameObject()) return;
    BodyState* b = rb->state_.get();
    if (b && b->registered) return;
    if (!b) {
        b = new BodyState();
        b->rigidbody = rb;
        b->transform = rb->transform();
        b->object = rb->gameObject();
        rb->state_.set(b);
    } else {
        ResetForReuse(*b);
    }
    b->registered = true;
    b->slot = bodies_.size();
    bodies_.push_back(b);
    b->shadowed = !bodyByObject_.emplace(b->object, b).second;
    if (b->shadowed) {
        ++shadowedBodies_;
        Debug::LogWarningf("Rigidbody: '{}' has more than one; its colliders belong to the first",
                           b->object->name);
    }
    // Colliders of the object and its children may belong to this body from now on.
    MarkSubtreeForRelocation(*b->transform);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    BodyState* b = rb ? rb->state_.get() : nullptr;
    if (!b || !b->registered) return;
    if (b->shadowed) {
        b->shadowed = false;
        --shadowedBodies_;
    } else {
        bodyByObject_.erase(b->object);
        // Another body on the same object takes over (the scan only runs when there are such bodies).
        for (size_t i = 0; shadowedBodies_ > 0 && i < bodies_.size(); ++i) {
            BodyState* other = bodies_[i];
            if (other == b || other->object != b->object) continue;
            bodyByObject_.emplace(other->object, other);
            other->shadowed = false;
            --shadowedBodies_;
            break;
        }
    }
    // Its colliders look for a body (a parent's, or none) at the next sync.
    while (!b->members.empty()) {
        ColliderState& c = *b->members.back();
        Detach(c);
        SetBody(c, nullptr);
        MarkForSetup(c);
    }
    RemoveBodyFromWorld(*b);
    const size_t slot = b->slot;
    bodies_[slot] = bodies_.back();
    bodies_[slot]->slot = slot;
    bodies_.pop_back();
    b->registered = false;
}

void PhysicsWorld::Discard(Rigidbody* rb) {
    BodyState* b = rb ? rb->state_.get() : nullptr;
    if (!b) return;
    Unregister(rb);
    rb->state_.set(nullptr);
    delete b;
}

void PhysicsWorld::ResetForReuse(BodyState& b) {
    // As a body made afresh: at rest, nothing pending, every setting applied again at the next step.
    if (b.body) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        b.body->clearForces();
    }
    b.kinematic = b.rigidbody->isKinematic;
    b.configured = false;
    b.mass = -1;
    b.drag = b.angularDrag = b.dampingStep = -1;
    b.gravityApplied = false;
    b.constraintsApplied = false;
    b.placed = false;
    b.syncedVersion = UINT64_MAX;
    b.lastPose = btTransform::getIdentity();
}

void PhysicsWorld::SetBody(ColliderState& c, BodyState* body) {
    if (c.body == body) return;
    if (c.body) {
        auto& members = c.body->members;
        auto it = std::find(members.begin(), members.end(), &c);
        if (it != members.end()) {
            *it = members.back();
            members.pop_back();
        }
    }
    c.body = body;
    if (body) body->members.push_back(&c);
}

void PhysicsWorld::MarkSubtreeForRelocation(Transform& root) {
    if (GameObject* o = root.gameObject())
        for (const auto& component : o->components())
            if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                ColliderState* c = collider->physicsState();
                if (!c || !c->registered) continue;
                c->relocate = true;
                seenVersion_[c->slot] = UINT64_MAX;
            }
    for (Transform* child : root.children()) MarkSubtreeForRelocation(*child);
}

// --- the step -----------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0)) return;
    EnsureBullet();
    ApplyPendingMoves();
    RefilterIfLayersChanged();
    beforeStep_ = true;
    SyncColliders(/*pollAll=*/true);
    beforeStep_ = false;
    SyncBodies(dt);
    bullet_->dynamics.stepSimulation(dt, 0, dt);  // exactly one step of dt, no interpolation
    WriteBackBodies();
    afterStep_ = true;
    SyncColliders(/*pollAll=*/false);
    afterStep_ = false;
    FindTriggerPairs();
    tracker_.Dispatch();
}

void PhysicsWorld::SyncForQueries() {
    EnsureBullet();
    SyncColliders(/*pollAll=*/false);
}

void PhysicsWorld::ApplyPendingMoves() {
    for (BodyState* b : bodies_) {
        Rigidbody& rb = *b->rigidbody;
        if (rb.hasMovePosition_ && rb.hasMoveRotation_)
            b->transform->SetPositionAndRotation(rb.movePosition_, rb.moveRotation_);
        else if (rb.hasMovePosition_)
            b->transform->SetPosition(rb.movePosition_);
        else if (rb.hasMoveRotation_)
            b->transform->SetRotation(rb.moveRotation_);
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    }
}

void PhysicsWorld::RefilterIfLayersChanged() {
    if (Physics::layerMatrixVersion() == layerMatrixVersion_) return;
    layerMatrixVersion_ = Physics::layerMatrixVersion();
    // Cached pairs were filtered with the old matrix: put everything in afresh.
    for (ColliderState* c : colliders_) MarkForSetup(*c);
    for (BodyState* b : bodies_) RemoveBodyFromWorld(*b);
}

// --- colliders ----------------------------------------------------------------------------------------

void PhysicsWorld::SyncColliders(bool pollAll) {
    const size_t n = colliders_.size();
    for (size_t i = 0; i < n; ++i) {
        const bool moved = watched_[i]->worldVersion() != seenVersion_[i];
        if (!moved && !pollAll) continue;
        SyncCollider(*colliders_[i], moved);
    }
}

void PhysicsWorld::SyncCollider(ColliderState& c, bool moved) {
    Collider& col = *c.collider;
    const int layer = ValidLayer(c, col.gameObject()->layer);
    const bool trigger = col.isTrigger;
    // Nothing reparents during a step, so the poses the step wrote need no new look for the body.
    const bool locate = (moved && !afterStep_) || c.relocate || c.needsSetup;
    BodyState* body = locate ? FindBody(c.transform) : c.body;
    c.relocate = false;
    const ColliderShape desc = col.shape();
    const Vector3 scale = moved || c.needsSetup ? c.transform->lossyScale() : c.builtScale;
    const bool shapeChanged = !c.shape || desc != c.built || scale != c.builtScale;
    const bool filterChanged = layer != c.layer || trigger != c.trigger || body != c.body;
    if (shapeChanged || filterChanged || c.needsSetup) {
        Detach(c);
        c.layer = layer;
        c.trigger = trigger;
        SetBody(c, body);
        if (shapeChanged) {
            c.built = desc;
            c.builtScale = scale;
            c.scaled = ScaleShape(desc, scale);
            c.shape = BuildBulletShape(c.scaled);
        }
        c.pose = ShapePose(c);
        Attach(c);
        c.needsSetup = false;
    } else if (moved) {
        c.pose = ShapePose(c);
        if (c.staticObject && c.staticObject->getBroadphaseHandle()) {
            c.staticObject->setWorldTransform(c.pose);
            bullet_->dynamics.updateSingleAabb(c.staticObject.get());
        }
        // After the step the parts moved with their body; before it, code may have moved a part alone. A
        // collider on the body's own object always moves with it.
        if (c.body && !c.trigger && !afterStep_ && c.transform != c.body->transform)
            c.body->partsMayHaveMoved = true;
        // Nothing reads the collider world before the step is over, and a dynamic body's step moves its
        // colliders again: leave the version unseen, so that the sync after the step places them once.
        if (beforeStep_ && c.body && !c.body->kinematic) return;
        c.queryObject->setWorldTransform(c.pose);
        bullet_->colliders.updateSingleAabb(c.queryObject.get());
        if (c.triggerLeaf) {
            btDbvtVolume volume = VolumeOf(*c.queryObject);
            bullet_->triggerTree.update(c.triggerLeaf, volume, kTriggerLeafMargin);
        }
    }
    seenVersion_[c.slot] = c.transform->worldVersion();
}

void PhysicsWorld::MarkForSetup(ColliderState& c) {
    c.needsSetup = true;
    seenVersion_[c.slot] = UINT64_MAX;
}

void PhysicsWorld::Detach(ColliderState& c) {
    if (c.triggerLeaf) {
        bullet_->triggerTree.remove(c.triggerLeaf);
        c.triggerLeaf = nullptr;
    }
    if (c.queryObject && c.queryObject->getBroadphaseHandle())
        bullet_->colliders.removeCollisionObject(c.queryObject.get());
    if (c.staticObject && c.staticObject->getBroadphaseHandle())
        bullet_->dynamics.removeCollisionObject(c.staticObject.get());
    if (c.body && !c.trigger) {
        // The body must never point at a shape that is about to go.
        BodyState& b = *c.body;
        if (c.shape && b.shape == c.shape.get()) {
            RemoveBodyFromWorld(b);
            b.shape = b.compound.get();
            if (b.body) b.body->setCollisionShape(b.shape);
        } else if (b.compound && c.shape) {
            b.compound->removeChildShape(c.shape.get());
        }
        b.partsDirty = true;
    }
}

void PhysicsWorld::Attach(ColliderState& c) {
    if (!c.queryObject) {
        c.queryObject = std::make_unique<btCollisionObject>();
        c.queryObject->setUserPointer(&c);
        c.queryObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        c.queryObject->setActivationState(DISABLE_DEACTIVATION);
    }
    c.queryObject->setCollisionShape(c.shape.get());
    c.queryObject->setWorldTransform(c.pose);
    bullet_->colliders.addCollisionObject(c.queryObject.get(), btBroadphaseProxy::DefaultFilter,
                                          btBroadphaseProxy::AllFilter);
    if (c.trigger) {
        c.triggerLeaf = bullet_->triggerTree.insert(VolumeOf(*c.queryObject), &c);
        return;
    }
    if (c.body) {
        c.body->partsDirty = true;
        return;
    }
    if (!c.staticObject) {
        c.staticObject = std::make_unique<btCollisionObject>();
        c.staticObject->setUserPointer(&c);
        c.staticObject->setUserIndex(kTagStaticCollider);
        c.staticObject->setFriction(kFriction);
        c.staticObject->setRestitution(0);
        c.staticObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Asleep, Bullet leaves its bounds alone every step and its broadphase entry settles among the
        // fixed ones, where static pairs are never looked for; a moved collider is refreshed by hand.
        c.staticObject->setActivationState(ISLAND_SLEEPING);
    }
    c.staticObject->setCollisionShape(c.shape.get());
    c.staticObject->setWorldTransform(c.pose);
    bullet_->dynamics.addCollisionObject(c.staticObject.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
}

BodyState* PhysicsWorld::FindBody(Transform* transform) const {
    if (bodyByObject_.empty()) return nullptr;
    for (Transform* t = transform; t; t = t->parent()) {
        auto it = bodyByObject_.find(t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

int PhysicsWorld::ValidLayer(ColliderState& c, int layer) {
    if (layer >= 0 && layer < 32) return layer;
    if (!c.reportedBadLayer) {
        c.reportedBadLayer = true;
        Debug::LogErrorf("Physics: '{}' is on layer {}, outside 0..31; treating it as layer 0",
                         c.collider->gameObject()->name, layer);
    }
    return 0;
}

// --- bodies -------------------------------------------------------------------------------------------

void PhysicsWorld::SyncBodies(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyState& b = *bodies_[i];
        if (b.partsDirty)
            RebuildCompound(b);
        else if (b.partsMayHaveMoved)
            CheckPartPoses(b);
        b.partsMayHaveMoved = false;
        ApplySettings(b, dt);
        PushPose(b, dt);
        ApplyVelocityAndForces(b);
    }
}

void PhysicsWorld::RebuildCompound(BodyState& b) {
    b.parts.clear();
    for (ColliderState* c : b.members)
        if (!c->trigger && c->shape && !c->needsSetup) b.parts.push_back(c);
    std::sort(b.parts.begin(), b.parts.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });

    const btTransform toBody = PoseOf(*b.transform).inverse();
    b.partPoses.clear();
    btVector3 weighted(0, 0, 0);
    btScalar volume = 0;
    for (ColliderState* c : b.parts) {
        b.partPoses.push_back(toBody * c->pose);
        const btScalar v = std::max(ShapeVolume(c->scaled), 1e-9f);
        weighted += b.partPoses.back().getOrigin() * v;
        volume += v;
    }
    b.centerOfMass = volume > 0 ? weighted / volume : btVector3(0, 0, 0);

    // A single collider on the body's own object is the body's shape as it is: the body's centre of mass is
    // the collider's centre and the two turn together, so the shape needs no placing of its own.
    const bool direct = b.parts.size() == 1 && b.parts[0]->transform == b.transform;
    auto compound = std::make_unique<btCompoundShape>(true, direct ? 0 : static_cast<int>(b.parts.size()));
    if (!direct) {
        const btTransform fromCenter(btQuaternion::getIdentity(), -b.centerOfMass);
        for (size_t i = 0; i < b.parts.size(); ++i)
            compound->addChildShape(fromCenter * b.partPoses[i], b.parts[i]->shape.get());
    }

    // A body whose shape changes leaves the world and comes back, so that no stale pair survives.
    RemoveBodyFromWorld(b);
    b.shape = direct ? b.parts[0]->shape.get() : compound.get();
    if (b.body) b.body->setCollisionShape(b.shape);
    b.compound = std::move(compound);
    b.empty = b.parts.empty();
    b.mass = -1;                   // inertia follows the new shape
    b.syncedVersion = UINT64_MAX;  // the centre of mass may have moved
    b.placed = false;
    b.partsDirty = false;
}

void PhysicsWorld::CheckPartPoses(BodyState& b) {
    const btTransform toBody = PoseOf(*b.transform).inverse();
    for (size_t i = 0; i < b.parts.size(); ++i) {
        if (!NearlySamePose(toBody * b.parts[i]->pose, b.partPoses[i])) {
            RebuildCompound(b);
            return;
        }
    }
}

void PhysicsWorld::ApplySettings(BodyState& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    float mass = rb.mass;
    if (!(mass >= kMinMass)) {
        if (!b.reportedBadMass) {
            b.reportedBadMass = true;
            Debug::LogErrorf("Rigidbody on '{}': mass {} is too small; using {}", b.object->name, rb.mass,
                             kMinMass);
        }
        mass = kMinMass;
    }
    const int layer = b.object->layer >= 0 && b.object->layer < 32 ? b.object->layer : 0;
    const bool kinematic = rb.isKinematic;

    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape);
        info.m_friction = kFriction;
        info.m_restitution = 0;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kTagBody);
        b.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.kinematic = kinematic;
    }

    const bool modeChanged = kinematic != b.kinematic;
    if (!b.configured || modeChanged || layer != b.layer) {
        RemoveBodyFromWorld(b);
        if (modeChanged) {
            if (kinematic) {
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
            } else {
                rb.velocityChanged_ = rb.angularVelocityChanged_ = true;  // start from the body's own values
            }
            b.placed = false;
        }
        b.kinematic = kinematic;
        b.layer = layer;
        int flags = b.body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                      btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.body->setCollisionFlags(flags);
        b.mass = -1;
        b.configured = true;
    }
    if (mass != b.mass) {
        if (kinematic) {
            b.body->setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (!b.empty) b.shape->calculateLocalInertia(mass, inertia);
            b.body->setMassProps(mass, inertia);
        }
        b.body->updateInertiaTensor();
        b.mass = mass;
        b.gravityApplied = false;
    }
    // Added after the flags and mass are set: Bullet sorts bodies into static and moving on entry. A
    // kinematic body without a solid part has nothing to do there (its triggers live in the collider world).
    if (!(b.kinematic && b.empty)) AddBodyToWorld(b);
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || dt != b.dampingStep) {
        b.body->setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.dampingStep = dt;
    }
    if (rb.constraints != b.constraints || !b.constraintsApplied) {
        const RigidbodyConstraints c = rb.constraints;
        b.body->setLinearFactor(FreeAxes(c, RigidbodyConstraints::FreezePositionX,
                                         RigidbodyConstraints::FreezePositionY,
                                         RigidbodyConstraints::FreezePositionZ));
        b.body->setAngularFactor(FreeAxes(c, RigidbodyConstraints::FreezeRotationX,
                                          RigidbodyConstraints::FreezeRotationY,
                                          RigidbodyConstraints::FreezeRotationZ));
        b.constraints = c;
        b.constraintsApplied = true;
    }
    const Vector3 gravity = rb.useGravity ? Physics::gravity : Vector3::zero();
    if (!b.gravityApplied || gravity != b.gravity) {
        b.body->setGravity(ToBt(gravity));
        b.gravity = gravity;
        b.gravityApplied = true;
    }
}

void PhysicsWorld::AddBodyToWorld(BodyState& b) {
    if (b.inWorld || !b.body) return;
    bullet_->dynamics.addRigidBody(b.body.get());
    b.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(BodyState& b) {
    b.configured = false;
    if (!b.inWorld || !b.body || !bullet_) return;
    bullet_->dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::PushPose(BodyState& b, float dt) {
    const uint64_t version = b.transform->worldVersion();
    if (b.placed && version == b.syncedVersion) return;
    const btTransform pose = PoseOf(*b.transform);
    const btTransform bodyPose = pose * btTransform(btQuaternion::getIdentity(), b.centerOfMass);
    if (b.kinematic) {
        // Bullet derives the body's velocity from the move, so what it sweeps through is pushed; a jump
        // no body could make in one step (a pooled object put back into play) is a teleport instead.
        const btScalar jump = (bodyPose.getOrigin() - b.body->getWorldTransform().getOrigin()).length();
        b.body->setWorldTransform(bodyPose);
        if (!b.placed || jump > kTeleportSpeed * dt) b.body->setInterpolationWorldTransform(bodyPose);
    } else {
        b.body->setCenterOfMassTransform(bodyPose);
    }
    b.lastPose = pose;
    b.placed = true;
    b.syncedVersion = version;
}

void PhysicsWorld::ApplyVelocityAndForces(BodyState& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (!b.kinematic) {
        const btVector3 linear = body.getLinearFactor();
        const btVector3 angular = body.getAngularFactor();
        if (rb.velocityChanged_) body.setLinearVelocity(ToBt(rb.velocity_) * linear);
        if (rb.angularVelocityChanged_) body.setAngularVelocity(ToBt(rb.angularVelocity_) * angular);
        if (rb.pendingDeltaVelocity_ != Vector3::zero())
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(rb.pendingDeltaVelocity_) * linear);
        if (rb.pendingForce_ != Vector3::zero()) body.applyCentralForce(ToBt(rb.pendingForce_));
        if (rb.pendingTorque_ != Vector3::zero()) body.applyTorque(ToBt(rb.pendingTorque_));
        if (rb.pendingTorqueImpulse_ != Vector3::zero())
            body.applyTorqueImpulse(ToBt(rb.pendingTorqueImpulse_));
        if (rb.pendingDeltaAngular_ != Vector3::zero())
            body.setAngularVelocity(body.getAngularVelocity() + ToBt(rb.pendingDeltaAngular_) * angular);
    }
    rb.velocityChanged_ = rb.angularVelocityChanged_ = false;
    rb.pendingForce_ = rb.pendingDeltaVelocity_ = rb.pendingTorque_ = rb.pendingTorqueImpulse_ =
        rb.pendingDeltaAngular_ = Vector3::zero();
}

void PhysicsWorld::WriteBackBodies() {
    for (BodyState* b : bodies_) {
        if (!b->inWorld || b->kinematic) continue;
        Rigidbody& rb = *b->rigidbody;
        const btTransform pose =
            b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->centerOfMass);
        rb.velocity_ = FromBt(b->body->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
        if (!SamePose(pose, b->lastPose)) {
            b->transform->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            b->lastPose = pose;
        }
        b->syncedVersion = b->transform->worldVersion();  // our own write is not a teleport
    }
}

// --- triggers -----------------------------------------------------------------------------------------

void PhysicsWorld::FindTriggerPairs() {
    // Only pairs with a trigger count, and triggers are few: the tree of triggers against the broadphase's
    // trees, rather than every collider against every other.
    btDbvtBroadphase& broadphase = bullet_->queryBroadphase;
    btDbvt& triggers = bullet_->triggerTree;
    // The upkeep that the broadphase's own pair pass, never run here, would do.
    broadphase.m_sets[0].optimizeIncremental(1);
    triggers.optimizeIncremental(1);
    TriggerPairCollector collector;
    collector.tracker = &tracker_;
    tracker_.BeginStep();
    for (const btDbvt& set : broadphase.m_sets)
        triggers.collideTTpersistentStack(triggers.m_root, set.m_root, collector);
    tracker_.EndStep();
}

}  // namespace engine::physics_detail
