/*
 * Registers a builder under each weapon template name and fills the assembly controller's weapon
 * list from those templates. Both functions walk kWeaponTemplates, so an index means the same
 * weapon in both, and the templates must be defined before the list is filled.
 */
#include "content/weapons/weapon_templates.h"

#include "content/weapons/boost_projectiles.h"
#include "content/weapons/weapon_models.h"
#include "game/combat/gun_view.h"
#include "game/control/robot_assemble_controller.h"

namespace content {

void DefineWeaponTemplates() {
    using Builder = void (*)(engine::GameObject*);
    // Builders pair with names by index alone, so a new or moved name needs the same change here.
    static constexpr std::array<Builder, kWeaponTemplates.size()> builders = {
        weapons::BuildLaserGunModel,      weapons::BuildShotGunModel,         weapons::BuildHookModel,
        weapons::BuildMissilePodModel,    weapons::BuildGranadeLauncherModel, weapons::BuildClawsModel,
        weapons::BuildCrossbowModel,      weapons::BuildBoomerangModel,       weapons::BuildSiFiGunModel,
        weapons::BuildSharkLauncherModel, weapons::BuildPoisonStrikeModel};
    for (size_t i = 0; i < builders.size(); ++i) engine::Templates::Define(kWeaponTemplates[i], builders[i]);
    weapons::DefineBoostProjectileTemplates();
}

void FillWeaponList(game::RobotAssembleController& assemble) {
    assemble.weaponList.clear();
    for (const char* name : kWeaponTemplates) {
        engine::GameObject* model = engine::Templates::Get(name);
        // A missing template still adds a null entry, so the weapons after it keep their index.
        assemble.weaponList.push_back(model ? model->GetComponent<game::GunView>() : nullptr);
    }
}

}  // namespace content
