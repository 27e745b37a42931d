#pragma once
// A floating text in the world that switches its object off when its animation ends.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class PointPopUpView : public engine::Component {
    ENGINE_COMPONENT(PointPopUpView)
public:
    engine::Ref<engine::Text> text;  // on a world-space canvas

    // Deactivates the own object; bound to the end of its animation.
    void Disable() { gameObject()->SetActive(false); }
};

}  // namespace game
