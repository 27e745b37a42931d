#include "content/scene_services.h"

#include "content/sounds/sound_service.h"
#include "engine/core/core.h"
#include "game/services/analytics_service.h"
#include "game/services/incentive_service.h"

namespace content {

void BuildSceneServices() {
    AddSoundService();
    engine::GameObject::Create("AnalyticsService")->AddComponent<game::AnalyticsService>();
    engine::GameObject::Create("IncentiveService")->AddComponent<game::IncentiveService>();
}

}  // namespace content
