#pragma once
// Builders of the eleven weapon model templates (forward is +z, the grip at the origin).
#include "engine/core/core.h"

namespace content::weapons {

void BuildLaserGunModel(engine::GameObject* root);
void BuildSiFiGunModel(engine::GameObject* root);
void BuildPoisonStrikeModel(engine::GameObject* root);
void BuildShotGunModel(engine::GameObject* root);
void BuildCrossbowModel(engine::GameObject* root);
void BuildHookModel(engine::GameObject* root);
void BuildClawsModel(engine::GameObject* root);
void BuildBoomerangModel(engine::GameObject* root);
void BuildMissilePodModel(engine::GameObject* root);
void BuildGranadeLauncherModel(engine::GameObject* root);
void BuildSharkLauncherModel(engine::GameObject* root);

}  // namespace content::weapons
