#pragma once
// Finds the graphics of its canvas under a screen point. Sits on the canvas object; the event system asks
// every live raycaster and sorts the hits topmost first.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Behaviour {
    ENGINE_COMPONENT(GraphicRaycaster)
public:
    // Appends a hit for every raycast-target graphic of this canvas under eventData.position (unsorted).
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    Canvas* canvas() const;

    // Every live raycaster (enable order).
    static std::vector<GraphicRaycaster*> All();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
