#pragma once
// The busy overlay shown while a coin purchase runs.
#include "engine/core/core.h"

namespace game {

class LoaderService : public engine::Component {
    ENGINE_COMPONENT(LoaderService)
public:
    // The scene's overlay service; the first one created wins while it lives.
    static inline engine::Ref<LoaderService> Instance;

    engine::Ref<engine::GameObject> loader;  // the overlay object

    // Switch the overlay on or off (nothing happens without an overlay object).
    void Show();
    void Hide();

protected:
    void OnCreate() override;
};

}  // namespace game
