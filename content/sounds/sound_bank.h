#pragma once
// The game's sounds, synthesised once per process: short, soft clicks and chimes, and two short music
// loops. Clips never change, so every scene load shares them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

class SoundBank {
public:
    // The clip of that name; null (logged) for a name the bank does not hold.
    static engine::AudioClipPtr Clip(std::string_view name);
    // Every name the bank holds.
    static const std::vector<std::string>& Names();

    // Steps of the rising sequence played one per call, and the happy reactions.
    static constexpr int kPerfectCount = 5;
    static constexpr int kHappyReactionCount = 3;
    static std::string PerfectName(int i) { return "perfect" + std::to_string(i + 1); }
    static std::string HappyReactionName(int i) { return "happyReaction" + std::to_string(i + 1); }
};

}  // namespace content
