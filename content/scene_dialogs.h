#pragma once
// The scene's dialogs and overlays: the modal dialog, the reward pop-up with its coin variant, the rewarded
// video and consent service, and the scene navigation with its reload overlay. The navigation is built by
// the first scene and survives later loads, so a reload's fade-out runs over the new scene.
namespace content {

// Canvas orders: above the pages and the coin label, below the page swap's loading image; the reload
// overlay covers everything.
inline constexpr int kRewardPopUpOrder = 30;
inline constexpr int kDialogOrder = 40;
inline constexpr int kReloadOverlayOrder = 300;

// Builds them in the scene being loaded (the ad service takes its app key from the service settings).
void BuildSceneDialogs();

}  // namespace content
