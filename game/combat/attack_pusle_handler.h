#pragma once
// Target sensing on a child of every robot: at a fixed interval of physics time it tests a box in front of
// the robot for other robots and keeps one sticky target in the hub. For the player it colours the cone.
#include <vector>

#include "engine/core/core.h"

#include "engine/physics/raycast_hit.h"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace game {

class CommonView;

class AttackPusleHandler : public engine::Behaviour {
    ENGINE_COMPONENT(AttackPusleHandler)
public:
    engine::Ref<CommonView> playerCommonView;              // the robot's hub, written by the hub at creation
    std::vector<engine::Ref<CommonView>> tmpOpponentList;  // robots found by the last test
    // The last test's raw result, emptied after the test: its pointers are good for one frame only.
    std::vector<engine::RaycastHit> hits;
    engine::Ref<engine::Transform> boxCastPos;    // the test box: centre, orientation and full size
    int layerMask = 1 << 7;                       // layers the test looks at
    float nextRefreshDelta = 0.1f;                // physics seconds between tests (0.7 for opponents)
    float deltaCounter = 0;                       // time counted toward the next test
    engine::Ref<engine::MeshRenderer> coneMesh;   // the aiming cone
    engine::Color playerConeColor{1, 1, 1, 1};    // the player's cone colour
    engine::Ref<engine::GameObject> triangleFOV;  // the triangular cone
    engine::Ref<engine::GameObject> uFOV;         // the U-shaped cone (carries a mesh renderer)

    // Selects the cone shape and the box size (the claws and boomerang ask for the U shape).
    void ToggleFOV(bool isTriangle);
    // Keeps the sticky target: the current one while it is still found, else the first found.
    void UpdateOpponentlist();
    void InitilizeCommonView(CommonView* cView);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    void TestBox();
    void ColourCones();
    // The box's local size (0.44, 0.787, depth), its near face kept where it is.
    void SetBoxDepth(float depth);
};

}  // namespace game
