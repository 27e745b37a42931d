#pragma once
// Scene queries, random picks, ground-plane facing, the alpha material switch and a UI pointer test.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render_state/material.h"

namespace engine {
class Canvas;
}

namespace game {

class GameBehaviour {
public:
    // The direct children of parentObject (not deeper ones) tagged exactly tag, in child order.
    static std::vector<engine::GameObject*> FindObjectsWithTagInChild(engine::GameObject* parentObject,
                                                                      std::string_view tag);
    // A number of 0..maxNum-1 not yet in list, appended to it; -1 (logged) when the range is used up.
    static int UniqueRandomNumber(int maxNum, std::vector<int>& list);
    // The same with every draw doubled (even numbers 0..2*(maxNum-1)); offset is unused.
    static int UniqueRandomNumber(int maxNum, int offset, std::vector<int>& list);
    // The yaw about world up that faces target from current on the ground plane.
    static engine::Quaternion LookAt(const engine::Vector3& current, const engine::Vector3& target);
    // Switches a standard-lit material to alpha blending.
    static void SetAlphaRendererMode(engine::Material& material);
    // Whether the canvas's graphic raycaster hits anything at screenPosition (false without an event system
    // or raycaster).
    static bool IsPointerOverUIObject(engine::Canvas* canvas, const engine::Vector2& screenPosition);
    // Depth-first search by name that logs each child visited; the first child with children of its own
    // that does not match ends the search with its subtree's result.
    static engine::Transform* GetChildTransform(engine::Transform* trans, std::string_view name);
};

}  // namespace game
