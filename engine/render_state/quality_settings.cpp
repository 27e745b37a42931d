/*
 * Holds the fixed list of level names and stores the chosen level after bounding it to that list.
 */
#include "engine/render_state/quality_settings.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace engine {

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> kNames = {"Low", "Medium", "High"};
    return kNames;
}

void QualitySettings::SetQualityLevel(int level) {
    // With three names last is 2, so 5 is stored as 2 and -1 as 0.
    const int last = static_cast<int>(names().size()) - 1;
    if (level < 0 || level > last) {
        Debug::LogWarningf("Quality level {} does not exist (0..{}); clamped", level, last);
        level = std::clamp(level, 0, last);
    }
    level_ = level;
}

}  // namespace engine
