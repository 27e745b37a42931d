#pragma once
// Sizes its own rectangle to its content's minimum or preferred size (a list growing with its items).
#include "engine/core/behaviour.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public ILayoutController {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    int layoutStage() const override { return 0; }
    void SetLayout() override;
};

}  // namespace engine
