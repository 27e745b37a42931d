#pragma once
// The screens of the scene: the page manager with its canvases and loading image, the menu page in place,
// the main coin label and the busy overlay.
namespace content {

// Builds them in the scene being loaded (after the registry and the controllers).
void BuildSceneScreens();

}  // namespace content
