#pragma once
// The scene's services: sound and analytics.
namespace content {

// Builds them in the scene being loaded.
void BuildSceneServices();

}  // namespace content
