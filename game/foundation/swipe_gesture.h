#pragma once
// Tells fast straight strokes of the pointer apart by direction (right, left, up, down) and announces them
// through a static event. It reads the pointer only while someone listens.
#include <string>

#include "engine/core/core.h"

namespace game {

class SwipeGesture : public engine::Behaviour {
    ENGINE_COMPONENT(SwipeGesture)
public:
    // (swipeDirection, swipeRotation, playerRotateDirection)
    using Swipe = engine::Event<std::string, engine::Vector3, engine::Vector3>;
    static inline Swipe OnSwipe;

    engine::Vector2 startPos;     // screen pixels where the stroke began
    engine::Vector2 endPos;       // screen pixels where it ended
    float startTime = 0;          // game time at the press
    float endTime = 0;            // kept for the inspector; nothing writes it
    float minVelocity = 500;      // pixels per second a swipe must beat
    float minSwipeDistance = 20;  // pixels a swipe must beat
    engine::Vector2 mXAxis{1, 0};
    engine::Vector2 mYAxis{0, 1};
    float angleRange = 45;  // degrees off an axis that still count as along it

protected:
    void OnUpdate() override;

private:
    void Check(engine::Vector2 swipe, float velocity);
};

}  // namespace game
