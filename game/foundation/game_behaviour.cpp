/*
 * Static helpers that keep no state of their own: what they work on comes in as arguments, and
 * some of them change it. The random picks record each number in the caller's list, so the same
 * list must be passed again for numbers to stay unique. The alpha switch writes straight into the
 * given material. The scene and pointer helpers accept a null object and answer with an empty
 * result.
 */
#include "game/foundation/game_behaviour.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_event_data.h"

namespace game {

using engine::Debug;
using engine::GameObject;
using engine::Transform;

namespace {

// Draws step * [0, maxNum) until a number not in list comes up; the loop ends because the caller
// checked that one exists.
int DrawUnique(int maxNum, int step, std::vector<int>& list) {
    auto used = [&](int n) { return std::find(list.begin(), list.end(), n) != list.end(); };
    // Looks for a free number before drawing, since the loop below would otherwise never end on a
    // full list. A maxNum of 0 or less finds none and also returns -1.
    bool anyFree = false;
    for (int i = 0; i < maxNum && !anyFree; ++i) anyFree = !used(i * step);
    if (!anyFree) {
        Debug::LogWarningf("UniqueRandomNumber: every number below {} is taken", maxNum);
        return -1;
    }
    // Redraws on a repeat, so the number of tries is open and grows as the free numbers run out.
    int n;
    do n = engine::Random::Range(0, maxNum) * step;
    while (used(n));
    list.push_back(n);
    return n;
}

}  // namespace

std::vector<GameObject*> GameBehaviour::FindObjectsWithTagInChild(GameObject* parentObject,
                                                                  std::string_view tag) {
    std::vector<GameObject*> found;
    if (!parentObject) return found;
    Transform* t = parentObject->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* child = t->GetChild(i)->gameObject(); child->tag == tag) found.push_back(child);
    return found;
}

int GameBehaviour::UniqueRandomNumber(int maxNum, std::vector<int>& list) {
    return DrawUnique(maxNum, 1, list);
}

int GameBehaviour::UniqueRandomNumber(int maxNum, int /*offset*/, std::vector<int>& list) {
    // The step of 2 doubles each draw: a maxNum of 3 gives 0, 2 or 4, and the list holds the
    // doubled values.
    return DrawUnique(maxNum, 2, list);
}

engine::Quaternion GameBehaviour::LookAt(const engine::Vector3& current, const engine::Vector3& target) {
    // x comes before z so that the angle is measured from +z towards +x: a target straight along
    // +x gives 90 degrees. Height is left out, and a target at the same x and z gives 0.
    const float yaw = std::atan2(target.x - current.x, target.z - current.z) * 57.29578f;
    return engine::Quaternion::AngleAxis(yaw, engine::Vector3::up());
}

void GameBehaviour::SetAlphaRendererMode(engine::Material& material) {
    material.SetFloat("_Mode", 2);
    material.SetInt("_SrcBlend", 5);   // source alpha
    material.SetInt("_DstBlend", 10);  // one minus source alpha
    // With depth writes off, a see-through surface does not hide what is drawn behind it later.
    material.SetInt("_ZWrite", 0);
    material.DisableKeyword("_ALPHATEST_ON");
    // Of the three alpha keywords just this one stays on, matching the blend factors set above.
    material.EnableKeyword("_ALPHABLEND_ON");
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetRenderQueue(3000);
}

bool GameBehaviour::IsPointerOverUIObject(engine::Canvas* canvas, const engine::Vector2& screenPosition) {
    if (!canvas || !engine::EventSystem::current()) return false;
    // Asking this canvas's own raycaster keeps hits on other canvases out of the answer; the event
    // system is only checked for being there.
    auto* raycaster = canvas->gameObject()->GetComponent<engine::GraphicRaycaster>();
    if (!raycaster) return false;
    engine::PointerEventData pointer;
    pointer.position = screenPosition;
    std::vector<engine::RaycastResult> results;
    raycaster->Raycast(pointer, results);
    return !results.empty();
}

Transform* GameBehaviour::GetChildTransform(Transform* trans, std::string_view name) {
    if (!trans) return nullptr;
    for (int i = 0; i < trans->childCount(); ++i) {
        Transform* child = trans->GetChild(i);
        Debug::Log(child->gameObject()->name);
        if (child->gameObject()->name == name) return child;
        if (child->childCount() > 0) return GetChildTransform(child, name);
    }
    return nullptr;
}

}  // namespace game
