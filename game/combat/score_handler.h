#pragma once
// A sibling of the robot hub without behaviour of its own.
#include "engine/core/core.h"

namespace game {

class CommonView;

class ScoreHandler : public engine::Component {
    ENGINE_COMPONENT(ScoreHandler)
public:
    engine::Ref<CommonView> commonView;  // written by the hub at creation

    void InitializeCommonView(CommonView* cView);
};

}  // namespace game
