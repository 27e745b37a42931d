#include "game/screens/sound.h"

#include "game/screens/sound_manager.h"

namespace game {

void Sound::OnEnable() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(source);
}

void Sound::OnUpdate() {
    // A source that never started (sound off) counts as stopped: the object goes back at once.
    if (!source || !source->isPlaying()) gameObject()->SetActive(false);
}

}  // namespace game
