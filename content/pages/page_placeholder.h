#pragma once
// Sits on a page until that page's own controller is built: it answers the page protocol's hide at once
// (so a swap away from the page completes) and does nothing else.
#include "engine/core/core.h"

namespace content {

class PagePlaceholder : public engine::Behaviour {
    ENGINE_COMPONENT(PagePlaceholder)
public:
    PagePlaceholder() { OnMessage("OnUIDisabling", &PagePlaceholder::OnUIDisabling); }

private:
    void OnUIDisabling(const engine::MessageArg& isFinished) {
        if (auto answer = engine::ArgCallback(isFinished)) answer(true);
    }
};

}  // namespace content
