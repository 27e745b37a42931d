#pragma once
// A label that shows the stored coin balance every frame, also after writes that raise no event.
#include "engine/core/core.h"
#include "engine/ui/text.h"

namespace game {

class CoinAmountUISync : public engine::Behaviour {
    ENGINE_COMPONENT(CoinAmountUISync)
public:
    engine::Ref<engine::Text> m_CoinAmountTxt;

protected:
    void OnUpdate() override;
};

}  // namespace game
