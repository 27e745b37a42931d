#pragma once
// The ears of the scene. Mixing needs no listener; this component only carries the master volume.
#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
    ENGINE_COMPONENT(AudioListener)
public:
    // Master gain of everything the mixer plays (0..1), applied from the next audio phase.
    static inline float volume = 1.f;
};

}  // namespace engine
