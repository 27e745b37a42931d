/*
 * Finds the robot standing in front of this one and keeps the result in the hub's
 * opponentsInAttackRangeNew. The physics step counts time, and once the interval has passed
 * TestBox refills tmpOpponentList and UpdateOpponentlist reconciles it with the target already
 * held; the list must be fresh before the second call. ToggleFOV picks the cone that is drawn and
 * resizes the box to go with it.
 */
#include "game/combat/attack_pusle_handler.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render_state/mesh_renderer.h"
#include "game/combat/common_view.h"

namespace game {

using engine::Vector3;

namespace {
// The aiming cones' colour property.
constexpr std::string_view kBaseColor = "_BaseColor";
}  // namespace

void AttackPusleHandler::InitilizeCommonView(CommonView* cView) {
    playerCommonView = cView;
}

void AttackPusleHandler::OnStart() {
    if (playerCommonView && playerCommonView->GetIsThisMainPlayer()) {
        if (coneMesh) coneMesh->material()->SetColor(kBaseColor, playerConeColor);
        return;
    }
    if (boxCastPos) {
        Vector3 s = boxCastPos->localScale();
        boxCastPos->SetLocalScale({s.x, s.y, 0.55f});
    }
    nextRefreshDelta = 0.7f;
}

// The colour is written again each frame, so a change to playerConeColor shows at once on both
// cones.
void AttackPusleHandler::OnUpdate() {
    if (playerCommonView && playerCommonView->GetIsThisMainPlayer() && !playerCommonView->isPlayerDead)
        ColourCones();
}

void AttackPusleHandler::ColourCones() {
    if (coneMesh) coneMesh->material()->SetColor(kBaseColor, playerConeColor);
    if (uFOV)
        if (auto* renderer = uFOV->GetComponent<engine::MeshRenderer>())
            renderer->material()->SetColor(kBaseColor, playerConeColor);
}

void AttackPusleHandler::OnFixedUpdate() {
    if (!playerCommonView || playerCommonView->isPlayerDead) return;
    // The step that carries the counter past the interval still only counts; the test runs on the
    // step after it. A dead robot never gets here, so its last target stays in the hub.
    if (deltaCounter <= nextRefreshDelta) {
        deltaCounter += engine::Time::deltaTime;
        return;
    }
    deltaCounter = 0;
    TestBox();
    UpdateOpponentlist();
}

void AttackPusleHandler::TestBox() {
    tmpOpponentList.clear();
    // Without a box the found list stays empty, and UpdateOpponentlist then drops the target.
    if (!boxCastPos) return;
    // The transform's scale is the full size of the box while the test takes half extents, hence
    // the 0.5.
    engine::Physics::BoxCastNonAlloc(boxCastPos->position(), boxCastPos->lossyScale() * 0.5f,
                                     Vector3::forward(), hits, boxCastPos->rotation(), 0, layerMask);
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.rigidbody) continue;  // scenery without a body is never a robot
        CommonView* found = hit.rigidbody->GetComponent<CommonView>();
        if (found && found != playerCommonView.get()) tmpOpponentList.push_back(found);
    }
    hits.clear();  // its pointers are only good for this step
}

// The hub's list holds one robot at most as written here. With A held, finding {B, A} keeps A,
// while finding {B, C} switches to B, the first found.
void AttackPusleHandler::UpdateOpponentlist() {
    if (!playerCommonView) return;
    auto& current = playerCommonView->opponentsInAttackRangeNew;
    if (tmpOpponentList.empty()) {
        current.clear();
        return;
    }
    if (current.empty()) {
        current.push_back(tmpOpponentList.front());
        return;
    }
    const bool stillThere =
        std::any_of(tmpOpponentList.begin(), tmpOpponentList.end(),
                    [&](const engine::Ref<CommonView>& c) { return c == current.front(); });
    if (!stillThere) current.front() = tmpOpponentList.front();
}

void AttackPusleHandler::ToggleFOV(bool isTriangle) {
    if (!playerCommonView) return;
    // Both shapes go off first, so a switch never leaves two cones drawn.
    if (triangleFOV) triangleFOV->SetActive(false);
    if (uFOV) uFOV->SetActive(false);
    if (isTriangle) {
        if (triangleFOV) triangleFOV->SetActive(true);
        SetBoxDepth(0.6523f);
        return;
    }
    if (uFOV) uFOV->SetActive(true);
    // Opponents keep their box depth with the U shape; only the player's box grows to match it.
    if (!playerCommonView->GetIsThisMainPlayer()) return;
    SetBoxDepth(1.f);
    ColourCones();
}

void AttackPusleHandler::SetBoxDepth(float depth) {
    if (!boxCastPos) return;
    // The box grows forward from its near face: growing about its centre would reach behind the robot,
    // where the drawn cone shows nothing.
    const Vector3 at = boxCastPos->localPosition();
    // Read before the scale changes, since the old depth is needed. A centre at z 0.5 with depth
    // 0.6 has its near face at 0.2; a new depth of 1 then puts the centre at 0.7.
    const float nearFace = at.z - boxCastPos->localScale().z / 2;
    boxCastPos->SetLocalScale({0.44f, 0.787f, depth});
    boxCastPos->SetLocalPosition({at.x, at.y, nearFace + depth / 2});
}

}  // namespace game
