#pragma once
// A fade value between 0 and 1 that moves by fadeSpeed per second in the direction fadeDir and is written to
// the log every frame; a scene load turns it towards 0 again. It draws nothing.
#include "engine/core/core.h"
#include "engine/render_state/texture2d.h"

namespace game {

class Fading : public engine::Behaviour {
    ENGINE_COMPONENT(Fading)
public:
    engine::TexturePtr fadeOutTexture;  // the picture a drawn fade would use (nothing reads it)
    float fadeSpeed = 0.8f;             // alpha per scaled second
    int drawDepth = -1000;              // where a drawn fade would sit (nothing reads it)
    float alpha = 1;                    // the fade value, 0 to 1
    int fadeDir = -1;                   // -1 towards 0, 1 towards 1

    // Sets the direction (-1 or 1); returns fadeSpeed.
    float BeginFade(int direction) {
        fadeDir = direction;
        return fadeSpeed;
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace game
