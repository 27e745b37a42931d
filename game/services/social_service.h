#pragma once
// The social-network hook; no social service runs here, so it does nothing.
#include "engine/core/core.h"

namespace game {

class SocialService : public engine::Behaviour {
    ENGINE_COMPONENT(SocialService)
};

}  // namespace game
