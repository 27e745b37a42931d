/*
 * Turns the game's data into registered templates, scene 0 and the current service settings. The
 * overload that takes a path loads the data first and passes it to the other one only on success,
 * so a failed load leaves nothing half registered.
 */
#include "content/game_content.h"

#include <memory>

#include "content/arena_template.h"
#include "content/big_robot.h"
#include "content/game_data.h"
#include "content/game_scene.h"
#include "content/opponent_templates.h"
#include "content/robot/robot_template.h"
#include "content/weapons/weapon_templates.h"
#include "engine/core/core.h"

namespace content {

void RegisterGame(GameData loaded) {
    // The arena and scene callbacks hold this pointer, which keeps the data alive after the
    // function returns.
    auto data = std::make_shared<const GameData>(std::move(loaded));
    for (size_t i = 0; i < data->levels.levels.size(); ++i) {
        engine::Templates::Define(ArenaTemplateName(static_cast<int>(i)),
                                  [data, i](engine::GameObject* root) {
                                      BuildArenaTemplate(root, data->levels.levels[i],
                                                         BigRobotStage(data->levels, static_cast<int>(i)));
                                  });
    }
    DefineRobotTemplates();
    DefineOpponentTemplates();
    DefineWeaponTemplates();
    engine::SceneManager::Register(0, [data] { BuildGameScene(*data); });

    // A copy, because the shared data is const and should keep the file's own values.
    engine::ServiceSettings settings = data->settings;
    settings.ApplyEnvironment();
    engine::ServiceSettings::SetCurrent(settings);
}

bool RegisterGame(const std::filesystem::path& contentDir, std::string* error) {
    std::string reason;
    auto loaded = LoadGameData(contentDir, reason);
    if (!loaded) {
        engine::Debug::LogErrorf("Content: cannot start: {}", reason);
        if (error) *error = reason;
        return false;
    }
    RegisterGame(std::move(*loaded));
    return true;
}

}  // namespace content
