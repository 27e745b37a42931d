#include "render/frame/scene_collector.h"

#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_settings.h"
#include "render/frame/video_overlay.h"

namespace render {

void SceneCollector::Collect(DrawList& out, int width, int height) {
    out.Clear();
    // A showing rewarded video covers everything, like the full-screen ad it stands in for.
    if (engine::RewardedVideoSdk::IsShowing())
        VideoOverlay::Add(out, width, height, engine::RewardedVideoSdk::remainingSeconds(),
                          engine::ServiceSettings::Current().rewardedVideoSeconds);
}

}  // namespace render
