#pragma once
// The data of a weapon model: muzzles, the projectile or reach part inside the model, effects and the
// model's own collider and body. Set on each weapon model template; it has no behaviour.
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/core.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class ZRotation;

class GunView : public engine::Component {
    ENGINE_COMPONENT(GunView)
public:
    engine::Ref<engine::Transform> shootPoint;                    // the muzzle
    std::vector<engine::Ref<engine::Transform>> multiShootPoint;  // muzzles of the pod and the launchers
    engine::Ref<engine::GameObject> buttletObj;          // projectile template, or the reach weapons' arm
    engine::Ref<engine::GameObject> seconderyBulletObj;  // the grenade template
    engine::Ref<engine::GameObject> boostBulletObj;      // hidden by the missile pod's boost shot
    engine::Ref<engine::GameObject> hookObj;             // head of the hook, claws and boomerang
    engine::Ref<engine::Collider> gunCollider;           // made solid when a dead robot drops the model
    engine::Ref<engine::Rigidbody> gunRb;                // made dynamic when a dead robot drops the model
    engine::Ref<engine::ParticleSystem> flashParticle;   // muzzle flash
    engine::AnimatorControllerPtr playerAnimator;        // the reach weapons' robot animation
    std::vector<engine::Ref<engine::Transform>> boostShootPointList;  // where boost projectiles appear
    engine::Ref<engine::GameObject> seconderyShootTarget;             // the grenade launcher's aim marker
    engine::Ref<engine::ParticleSystem> seconderyBulletMuzzeleFlash;  // the grenade launch flash
    engine::Ref<ZRotation> boomerangRotation;                         // spinner of the boomerang's blade
};

}  // namespace game
