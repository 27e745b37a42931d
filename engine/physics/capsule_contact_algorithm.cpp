#include "engine/physics/capsule_contact_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::physics_detail {
namespace {

// Worked in double: the closest points of nearly parallel features are found to well below float round-off.
struct V3 {
    double x = 0, y = 0, z = 0;
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 operator*(V3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btVector3 ToBt(V3 v) {
    return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}

// The other shape's core in its own frame: a box, or a cylinder along `axis`.
struct Core {
    bool cylinder = false;
    V3 half;       // box half extents; cylinder: half height on `axis`, radius on the others
    int axis = 1;  // cylinder axis

    V3 Closest(V3 p) const {
        V3 c = p;
        if (!cylinder) {
            for (int i = 0; i < 3; ++i) c[i] = std::clamp(p[i], -half[i], half[i]);
            return c;
        }
        c[axis] = std::clamp(p[axis], -half[axis], half[axis]);
        const int u = (axis + 1) % 3, w = (axis + 2) % 3;
        const double radius = half[axis == 0 ? 1 : 0];
        const double across = std::sqrt(p[u] * p[u] + p[w] * p[w]);
        if (across > radius) {
            c[u] = p[u] * radius / across;
            c[w] = p[w] * radius / across;
        }
        return c;
    }
};

constexpr double kCoreTouch = 1e-3;  // cores closer than this are the generic test's
constexpr double kParallel = 1e-5;   // |cos| under which the segment runs along the closest feature
constexpr int kBisectionSteps = 48;

// The parameter of the segment a + d·t (t in 0..1) closest to the core. The distance along the segment is
// convex, so its slope rises with t; where the slope is flat over a stretch (a segment lying along a face),
// the middle of that stretch is taken, so that the contact does not jump between its ends.
double ClosestParameter(const Core& core, V3 a, V3 d) {
    const double length = std::sqrt(Dot(d, d));
    if (length < 1e-12) return 0;
    const V3 dir = d * (1 / length);
    // Slope of the distance along the segment, as the cosine of the segment's direction with the gap.
    auto slope = [&](double t) {
        const V3 p = a + d * t;
        const V3 gap = p - core.Closest(p);
        const double g = std::sqrt(Dot(gap, gap));
        return g > 0 ? Dot(gap, dir) / g : 0.0;
    };
    // The first t in [lo, hi] whose slope reaches `level` (the slope at hi is known to).
    auto firstReaching = [&](double level, double lo, double hi) {
        for (int i = 0; i < kBisectionSteps && hi - lo > 1e-12; ++i) {
            const double mid = 0.5 * (lo + hi);
            (slope(mid) >= level ? hi : lo) = mid;
        }
        return 0.5 * (lo + hi);
    };
    const double s0 = slope(0);
    if (s0 >= kParallel) return 0;
    const double s1 = slope(1);
    if (s1 <= -kParallel) return 1;
    const double from = s0 >= -kParallel ? 0 : firstReaching(-kParallel, 0, 1);
    const double to = s1 <= kParallel ? 1 : firstReaching(kParallel, from, 1);
    return 0.5 * (from + to);
}

}  // namespace

bool FindCapsuleContact(const btConvexShape& capsule, const btTransform& capsulePose,
                        const btConvexShape& other, const btTransform& otherPose, CapsuleContact& out) {
    if (capsule.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    Core core;
    switch (other.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            core.half = FromBt(static_cast<const btBoxShape&>(other).getHalfExtentsWithoutMargin());
            break;
        case CYLINDER_SHAPE_PROXYTYPE: {
            const auto& cylinder = static_cast<const btCylinderShape&>(other);
            core.cylinder = true;
            core.half = FromBt(cylinder.getHalfExtentsWithoutMargin());
            core.axis = cylinder.getUpAxis();
            break;
        }
        default:
            return false;
    }
    const auto& cap = static_cast<const btCapsuleShape&>(capsule);

    // The capsule's segment in the other shape's frame.
    const btMatrix3x3& basis = otherPose.getBasis();
    const V3 origin = FromBt(otherPose.getOrigin());
    auto toLocal = [&](V3 p) {
        const V3 r = p - origin;
        return V3{Dot(FromBt(basis.getColumn(0)), r), Dot(FromBt(basis.getColumn(1)), r),
                  Dot(FromBt(basis.getColumn(2)), r)};
    };
    const V3 centre = FromBt(capsulePose.getOrigin());
    const V3 half = FromBt(capsulePose.getBasis().getColumn(cap.getUpAxis())) * cap.getHalfHeight();
    const V3 a = toLocal(centre - half);
    const V3 d = toLocal(centre + half) - a;

    const V3 onSegment = a + d * ClosestParameter(core, a, d);
    const V3 onCore = core.Closest(onSegment);
    const V3 gap = onSegment - onCore;
    const double distance = std::sqrt(Dot(gap, gap));
    if (distance < kCoreTouch) return false;

    const V3 normal = gap * (1 / distance);
    const double otherMargin = other.getMargin();
    const V3 surface = onCore + normal * otherMargin;
    out.normalOnOther = basis * ToBt(normal);
    out.pointOnOther = otherPose * ToBt(surface);
    out.distance = static_cast<btScalar>(distance - capsule.getMargin() - otherMargin);
    return true;
}

// --- the algorithm ------------------------------------------------------------------------------------

CapsuleContactAlgorithm::CapsuleContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1,
                                                 btCollisionAlgorithmCreateFunc* generic)
    : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(ci.m_manifold), genericFunc_(generic) {}

CapsuleContactAlgorithm::~CapsuleContactAlgorithm() {
    if (generic_) {
        generic_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(generic_);
    }
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo& info, btManifoldResult* result) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);

    const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    const btCollisionObjectWrapper* capsule = capsuleFirst ? body0 : body1;
    const btCollisionObjectWrapper* other = capsuleFirst ? body1 : body0;
    const auto* capsuleShape = static_cast<const btConvexShape*>(capsule->getCollisionShape());
    const auto* otherShape = static_cast<const btConvexShape*>(other->getCollisionShape());
    CapsuleContact contact;
    if (FindCapsuleContact(*capsuleShape, capsule->getWorldTransform(), *otherShape,
                           other->getWorldTransform(), contact)) {
        // Points as far out as the generic test reports them; the manifold drops what is beyond its reach.
        const btScalar reach = capsuleShape->getMargin() + otherShape->getMargin() +
                               manifold_->getContactBreakingThreshold() +
                               result->m_closestPointDistanceThreshold;
        if (contact.distance < reach) {
            if (capsuleFirst)
                result->addContactPoint(contact.normalOnOther, contact.pointOnOther, contact.distance);
            else
                result->addContactPoint(-contact.normalOnOther,
                                        contact.pointOnOther + contact.normalOnOther * contact.distance,
                                        contact.distance);
        }
    } else {
        if (!generic_) {
            btCollisionAlgorithmConstructionInfo ci(m_dispatcher, -1);
            ci.m_manifold = manifold_;
            generic_ = genericFunc_->CreateCollisionAlgorithm(ci, body0, body1);
        }
        generic_->processCollision(body0, body1, info, result);
    }
    if (ownManifold_) result->refreshContactPoints();
}

void CapsuleContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

btCollisionAlgorithm* CapsuleContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The dispatcher's pool holds algorithms up to the generic convex one's size.
    static_assert(sizeof(CapsuleContactAlgorithm) <= sizeof(btConvexConvexAlgorithm));
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleContactAlgorithm));
    return new (memory) CapsuleContactAlgorithm(ci, body0, body1, generic);
}

void CapsuleContactAlgorithms::RegisterWith(btCollisionDispatcher& dispatcher,
                                            btCollisionConfiguration& config) {
    auto add = [&](CapsuleContactAlgorithm::CreateFunc& func, int type0, int type1) {
        func.generic = config.getCollisionAlgorithmCreateFunc(type0, type1);
        dispatcher.registerCollisionCreateFunc(type0, type1, &func);
    };
    add(box_, CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    add(boxSwapped_, BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
    add(cylinder_, CAPSULE_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE);
    add(cylinderSwapped_, CYLINDER_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
}

}  // namespace engine::physics_detail
