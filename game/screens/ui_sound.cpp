/*
 * Swaps sprites on the sound and music images. The static updates go through Instance, whichever
 * UISound that is, while OnEnable refreshes the component's own sound image from the current
 * switch.
 */
#include "game/screens/ui_sound.h"

#include "engine/ui/image.h"
#include "game/screens/sound_manager.h"

namespace game {

void UISound::OnCreate() {
    if (!Instance) Instance = this;
}

void UISound::OnEnable() {
    if (soundImage) soundImage->sprite = SoundManager::isSound ? soundOnSprite : soundOffSprite;
}

void UISound::UpdateSoundIcon(bool isSound) {
    if (!Instance || !Instance->soundImage) return;
    Instance->soundImage->sprite = isSound ? Instance->soundOnSprite : Instance->soundOffSprite;
}

void UISound::UpdateMusicIcon(bool isMusic) {
    if (!Instance || !Instance->musicImage) return;
    Instance->musicImage->sprite = isMusic ? Instance->musicOnSprite : Instance->musicOffSprite;
}

}  // namespace game
