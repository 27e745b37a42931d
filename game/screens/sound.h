#pragma once
// A pooled one-shot sound object: plays its source through the sound service when it is enabled and
// switches its own object off once the source has stopped, which hands it back to the pool.
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"

namespace game {

class Sound : public engine::Behaviour {
    ENGINE_COMPONENT(Sound)
public:
    engine::Ref<engine::AudioSource> source;  // what it plays (on the same object, before this component)

protected:
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace game
