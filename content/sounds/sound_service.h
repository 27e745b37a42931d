#pragma once
// The scene's sound service: the SoundManager object with one source per sound of the bank, the pool of
// sound objects, and the sound object template that the pool serves.
#include <string>

namespace engine {
class GameObject;
}

namespace content {

// Name of the pooled one-shot sound template.
inline const std::string kSoundObjectTemplate = "SoundObject";

// The template (built on first use): inactive at its root, so that pooled copies stay silent until taken.
engine::GameObject* SoundObjectTemplate();
// Builds the SoundManager object in the scene being loaded. No source plays by itself.
void AddSoundService();

}  // namespace content
