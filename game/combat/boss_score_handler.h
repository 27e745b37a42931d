#pragma once
// A sibling of the duel robot's hub without behaviour of its own.
#include "engine/core/core.h"

namespace game {

class BossCommonView;

class BossScoreHandler : public engine::Component {
    ENGINE_COMPONENT(BossScoreHandler)
public:
    engine::Ref<BossCommonView> bossCommonView;  // written by the hub at creation

    void InitializeBossCommonView(BossCommonView* bCView);
};

}  // namespace game
