#pragma once
// Keeps an icon one character width left of a text label whose length changes.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class UIScore : public engine::Behaviour {
    ENGINE_COMPONENT(UIScore)
public:
    engine::Ref<engine::Transform> icon;
    engine::Ref<engine::Text> text;
    float textSize = 0;  // width per character
    float xOffset = 0;
    float x = 0;     // last computed offset
    int length = 0;  // last seen character count

protected:
    void OnUpdate() override;
};

}  // namespace game
