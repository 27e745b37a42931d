#pragma once
// Paint stamps: a paint object that is copied where it stands, each copy keeping the sorting order its
// source had when it was stamped, under a parent; a wax roller line hidden with it.
#include "engine/core/core.h"

namespace engine {
class Camera;
}

namespace game {

class UVViews : public engine::Behaviour {
    ENGINE_COMPONENT(UVViews)
public:
    engine::Ref<engine::Camera> uvCam;
    engine::Ref<engine::GameObject> waxRollerLine;
    engine::Ref<engine::GameObject> paintObj;  // the stamp
    bool isStartNailCut = false;
    engine::Ref<engine::Transform> parent;  // where the copies go
    int sortNum = 0;                        // the stamp's next sorting order

    // Hides both objects, then shows the stamp.
    void StartNailCutMechanics();
    void DisableAll();
    // The stamp takes scale's local scale.
    void SetPaintObjScale(engine::Transform* scale);
    // A copy of the stamp where it stands, under parent; the stamp's sorting order moves one up.
    void PaintNow();
};

// Holds the paint stamps it drives; no behaviour.
class UVMechanics : public engine::Behaviour {
    ENGINE_COMPONENT(UVMechanics)
public:
    engine::Ref<UVViews> uVViews;
};

}  // namespace game
