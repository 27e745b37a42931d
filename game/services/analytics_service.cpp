/*
 * Starts the analytics SDK, resets the two reward-ad fields and creates the session counter only
 * when its key is absent, so a stored count is kept.
 */
#include "game/services/analytics_service.h"

#include "engine/prefs/prefs.h"
#include "engine/services/analytics_sdk.h"

namespace game {

void AnalyticsService::OnStart() {
    engine::AnalyticsSdk::Start();
    lastRewardAdPlacement = "_";
    lastRewardAdRestult = "_";
    if (!engine::Prefs::HasKey(Session)) engine::Prefs::SetInt(Session, 0);
}

}  // namespace game
