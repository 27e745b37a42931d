#pragma once
// Everything game code needs of audio.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_generator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_source.h"
