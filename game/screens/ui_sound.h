#pragma once
// The sound button's icons on a page: the sound icon (and a music icon) in their on or off look.
#include "engine/core/core.h"
#include "engine/render_state/sprite.h"

namespace engine {
class Image;
}

namespace game {

class UISound : public engine::Behaviour {
    ENGINE_COMPONENT(UISound)
public:
    // The icons shown; the first one created wins while it lives.
    static inline engine::Ref<UISound> Instance;

    engine::SpritePtr soundOnSprite;
    engine::SpritePtr soundOffSprite;
    engine::Ref<engine::Image> soundImage;
    engine::SpritePtr musicOnSprite;
    engine::SpritePtr musicOffSprite;
    engine::Ref<engine::Image> musicImage;
    engine::Ref<engine::Image> soundImage2;  // nothing sets it

    // Shows the on or off sound icon; nothing without a live UISound.
    static void UpdateSoundIcon(bool isSound);
    // Shows the on or off music icon; nothing without a live UISound.
    static void UpdateMusicIcon(bool isMusic);

protected:
    void OnCreate() override;
    // Shows the icon of the current sound switch: the switch may have changed while the icons were hidden.
    void OnEnable() override;
};

}  // namespace game
