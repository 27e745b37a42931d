#include "content/scene_services.h"

#include "content/pages/ui_style.h"
#include "content/scene_dialogs.h"
#include "content/sounds/sound_service.h"
#include "engine/core/core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "game/foundation/fps_display.h"
#include "game/foundation/fps_handler.h"
#include "game/services/achievement_api.h"
#include "game/services/analytics_service.h"
#include "game/services/incentive_service.h"
#include "game/services/native_activity.h"
#include "game/services/push_notification.h"
#include "game/services/social_service.h"

namespace content {
namespace {

using engine::GameObject;

// The target frame rate, and in development runs the measured rate in the top-left corner, over
// everything but the reload fade.
void BuildFrameRate() {
    GameObject* root = GameObject::Create("FrameRate");
    root->AddComponent<game::FPSHandler>()->fps = 60;
    if (!engine::Application::isDevelopmentBuild) return;
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(
        "FPSCanvas", engine::RenderMode::ScreenSpaceOverlay, root->transform());
    canvas->sortingOrder = kReloadOverlayOrder - 1;
    engine::Text* label = AddLabel(canvas->transform(), "FPSText", "", 16, engine::Color(1, 1, 1, 0.7f));
    label->alignment = engine::TextAnchor::UpperLeft;
    Place(label->gameObject(), {0, 1}, {220, 22}, {6, -4});
    label->gameObject()->AddComponent<game::FPSDisplay>();
}

}  // namespace

void BuildSceneServices() {
    BuildFrameRate();
    AddSoundService();
    GameObject::Create("AnalyticsService")->AddComponent<game::AnalyticsService>();
    GameObject::Create("IncentiveService")->AddComponent<game::IncentiveService>();
    // The native bridges' receiver: the first scene's one serves the process, later copies go.
    GameObject::Create("NativeActivity")->AddComponent<game::NativeActivity>();
    GameObject* social = GameObject::Create("SocialServices");
    social->AddComponent<game::PushNotification>();
    social->AddComponent<game::SocialService>();
    social->AddComponent<game::Services::API::AchievementAPI>();
}

}  // namespace content
