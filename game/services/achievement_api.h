#pragma once
// The achievements hook; no achievement service runs here, so it does nothing.
#include <string>

#include "engine/core/core.h"

namespace game::Services::API {

class AchievementAPI : public engine::Behaviour {
    ENGINE_COMPONENT(AchievementAPI)
public:
    // Does nothing.
    static void UnlockAchievement(const std::string& achievementID, float progress) {
        (void)achievementID;
        (void)progress;
    }
};

}  // namespace game::Services::API
