#pragma once
// Process-wide quality switches read by the renderer.
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };

class QualitySettings {
public:
    static inline ShadowQuality shadows = ShadowQuality::All;
    static bool shadowsEnabled() { return shadows != ShadowQuality::Disable; }

    static const std::vector<std::string>& names();
    static int GetQualityLevel() { return level_; }
    // Out-of-range levels are logged and clamped.
    static void SetQualityLevel(int level);

private:
    static inline int level_ = 2;
};

}  // namespace engine
