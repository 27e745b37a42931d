/*
 * Logs a share request with its title and message; the texture is only tested for presence, so a
 * null one is accepted.
 */
#include "game/services/share_api.h"

#include "engine/core/debug.h"

namespace game::Services::API {

void ShareAPI::ShareImage(const std::string& title, const std::string& message,
                          const engine::TexturePtr& texture) {
    engine::Debug::Logf(
        "ShareAPI: {}.shareImage('{}', '{}', {}) needs the Android plug-in; not available on desktop",
        kShareClass, title, message, texture ? "an image" : "no image");
}

}  // namespace game::Services::API
