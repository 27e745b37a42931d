#pragma once
// Contacts of a capsule against a box or a cylinder, worked out directly from the shapes: the closest points
// of the capsule's segment and the other shape's core (the shape shrunk by its margin), then the margins, the
// way Bullet's generic convex test (GJK) builds the contact. Cores that touch or cross are left to that
// generic test, which also finds penetration depths.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

class btCollisionConfiguration;
class btCollisionDispatcher;
class btPersistentManifold;

namespace engine::physics_detail {

// Closest points of a capsule and a box or cylinder whose cores are apart.
struct CapsuleContact {
    btVector3 normalOnOther;  // unit, from the other shape towards the capsule
    btVector3 pointOnOther;   // on the other shape's surface (margin included)
    btScalar distance = 0;    // between the surfaces; negative when the margins overlap
};

// The contact of a capsule (a btCapsuleShape of any axis) with a btBoxShape or btCylinderShape at these
// poses; false when their cores touch or cross, or the other shape is neither.
bool FindCapsuleContact(const btConvexShape& capsule, const btTransform& capsulePose,
                        const btConvexShape& other, const btTransform& otherPose, CapsuleContact& out);

class CapsuleContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                            btCollisionAlgorithmCreateFunc* generic);
    ~CapsuleContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes the algorithm for a capsule against a box or cylinder (either order); the generic convex one
    // takes over when the cores meet.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithmCreateFunc* generic = nullptr;
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    btCollisionAlgorithmCreateFunc* genericFunc_;
    btCollisionAlgorithm* generic_ = nullptr;  // made on the first touch of the cores
};

// The create functions a dispatcher uses for capsule against box and cylinder, in both orders.
class CapsuleContactAlgorithms {
public:
    // Registers the algorithm with the dispatcher; both must outlive every pair it makes.
    void RegisterWith(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

private:
    CapsuleContactAlgorithm::CreateFunc box_, boxSwapped_, cylinder_, cylinderSwapped_;
};

}  // namespace engine::physics_detail
