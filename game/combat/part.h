#pragma once
// A body-part or weapon object: a choice on the assembly screen (dragged up to choose it), a part a robot
// carries hidden, a dropped part flying to the killer or lying free until a robot touches it, and a part
// jumping into the big robot at the end of a won fight.
#include <string>

#include "engine/core/core.h"
#include "engine/render_state/sprite.h"
#include "game/combat/gun_module.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class CommonView;
class PartsView;
class YRotation;

// Data of a collectable part's look; nothing reads it.
class CollectablePartView : public engine::Behaviour {
    ENGINE_COMPONENT(CollectablePartView)
public:
    engine::Ref<CommonView> playerCommonView;
    float minMoveSpeed = 7;
    float maxMoveSpeed = 8;
};

class Part : public engine::Behaviour {
    ENGINE_COMPONENT(Part)
public:
    // Body slot of a suit part (also the slot order of worn parts); weapon for a weapon part.
    enum class PartType { torso = 0, hand = 1, leg = 2, helmet = 3, weapon = 4, none = 5 };
    enum class PartStatsType { health = 0, damage = 1, speed = 2, none = 3 };

    std::string partID;                              // item id: ownership is tested with it
    engine::SpritePtr partImage;                     // nothing reads it
    engine::Ref<CommonView> targetPlayerCommonView;  // the robot that carries the part or that it flies to
    PartType thisPartType = PartType::none;
    GunModule thieWeaponType = GunModule::none;  // weapon kind of a weapon part
    engine::Vector3 pos;                         // drag position of the current frame
    engine::Vector3 targetPos;  // home on the assembly screen; the receiver's point in flight
    float deltaDist = 0;        // depth in front of the main camera (part z - camera z)
    bool isDragging = false;
    bool isSelected = false;
    engine::Ref<PartsView> partView;                              // the slot that shows the part
    engine::Ref<CollectablePartView> partObj;                     // nothing reads it
    bool isInStore = false;                                       // an assembly-screen choice: draggable
    bool isMoveToTargetPlayer = false;                            // flying to a robot
    bool isTouchToCollect = false;                                // lying free: collected on touch
    engine::Ref<engine::ParticleSystem> bossPartCollectParticle;  // burst where it lands in the big robot
    engine::Ref<engine::GameObject> trailObj;                     // shown while flying
    engine::Vector3 fromPos;                                      // start of the current flight
    engine::Ref<engine::Collider> col;                            // found at creation
    engine::Ref<engine::ParticleSystem> freePartParticle;         // glow of a free part
    engine::Ref<YRotation> yRot;                                  // the spin, found at creation
    PartStatsType thisPartStatType = PartStatsType::none;
    int statNum = 0;
    PartStatsType secondThisPartStatType = PartStatsType::none;
    int secondStatNum = 0;

    // Makes the part a draggable choice of that slot.
    void SetPartView(PartsView* pView);
    // Sends a dropped part to targetPlyer; a dead receiver leaves it free where it lies.
    void NextTargetPlayer(CommonView* targetPlyer);
    // Makes the part a free collectable: trigger collider, glow, collected on touch.
    void SetThisAsFreeObjece();
    // The flight to targetPlayerCommonView, after a random wait of 0.5 to 1.5 s when isWait.
    engine::Routine DoWait(bool isWait);
    // Adds the arrived part to the receiver's carried parts (once).
    void UpdateList();
    // The jump into the big robot at trgt over timeRange seconds.
    void MoveToTargetBigBoss(engine::Transform* trgt, float timeRange);
    // A flight to bTarget over timeRange seconds, ending hidden.
    engine::Routine BossTarget(engine::Ref<engine::Transform> bTarget, float timeRange);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // The part and its direct children leave the robot layer's tests.
    void MoveToLayerZero();
    void ShowTrail(bool show);
    // A flight that cannot be delivered ends on the ground as a free part.
    void FreeOnGround();
    // deltaDist from the main camera, when there is one.
    void TakeDepth();

    bool hasDepth_ = false;  // deltaDist was taken from a camera
};

}  // namespace game
