/*
 * Measures a stroke from button press to release and reports its direction to listeners. OnUpdate
 * records both ends and derives the average speed; Check then applies the thresholds and raises at
 * most one event.
 */
#include "game/foundation/swipe_gesture.h"

#include <cmath>

#include "engine/input/input.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// Expects unit vectors. Rounding can push their dot product just past 1, where acos would return
// NaN, hence the clamp.
float AngleDegrees(Vector2 a, Vector2 b) {
    return std::acos(engine::Mathf::Clamp(Vector2::Dot(a, b), -1.f, 1.f)) * 57.29578f;
}

}  // namespace

void SwipeGesture::OnUpdate() {
    if (OnSwipe.count() == 0) return;
    const Vector3 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        startPos = {pointer.x, pointer.y};
        startTime = engine::Time::time;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        endPos = {pointer.x, pointer.y};
        const Vector2 swipe = endPos - startPos;
        const float elapsed = engine::Time::time - startTime;
        // A stroke made while game time stood still has no speed to judge.
        if (elapsed > 0) Check(swipe, swipe.magnitude() / elapsed);
    }
}

void SwipeGesture::Check(Vector2 swipe, float velocity) {
    if (!(velocity > minVelocity && swipe.magnitude() > minSwipeDistance)) return;
    const Vector2 d = swipe.normalized();
    const float a = AngleDegrees(d, mXAxis);
    const float b = AngleDegrees(d, mYAxis);
    // A swipe of (100, 30) lies about 17 degrees off x and counts as right. With a range above 45
    // the sectors overlap, and right and left win because they are tested first.
    if (a < angleRange)
        OnSwipe.Invoke("right", Vector3(0, 0, -90), Vector3(0, 0, -90));
    else if (180 - a < angleRange)
        OnSwipe.Invoke("left", Vector3(0, 0, 90), Vector3(0, 0, 90));
    else if (b < angleRange)
        OnSwipe.Invoke("up", Vector3(90, 0, 0), Vector3(0, 0, 0));
    else if (180 - b < angleRange)
        OnSwipe.Invoke("down", Vector3(-90, 0, 0), Vector3(0, 0, 180));
}

}  // namespace game
