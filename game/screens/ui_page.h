#pragma once
// Carried by every page object: delivers the page protocol's messages to the page's own components.
#include <functional>

#include "engine/core/core.h"

namespace game {

class UIPage : public engine::Behaviour {
    ENGINE_COMPONENT(UIPage)
public:
    // Sends "OnUIDisabling" with isFinished to the page's components; each page controller answers at once
    // by calling it with true. When no component handles it, isFinished is called with true here (logged).
    void Hide(std::function<void(bool)> isFinished);

protected:
    // Sends "OnUIEnable" before the page's first frame (nothing handles it today).
    void OnStart() override;
};

}  // namespace game
