#pragma once
// Leaving what is on screen: the scene reload behind a full-screen overlay that fades in before the load
// and out after it, and the device's Back key (Escape), which closes the topmost thing that can be closed,
// leaves the purchase page, is ignored during a fight and otherwise asks whether to quit.
// The object carrying it survives scene loads, so one load spans both fades and a request made meanwhile
// (a second Back or continue press) is refused until the overlay is gone.
#include <functional>

#include "engine/core/core.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

namespace game {

class Navigation : public engine::Behaviour {
    ENGINE_COMPONENT(Navigation)
public:
    // The scene navigation; the first one created wins while it lives.
    static inline engine::Ref<Navigation> Instance;

    engine::Ref<engine::Canvas> canvas;  // the overlay's canvas; its object is on only during a load
    engine::Ref<engine::Image> panel;    // the full-screen overlay image that fades
    float loadingTime = 0.6f;            // seconds of each fade
    bool isLoading = false;              // a load is under way; further loads are refused
    bool autoHideLoadingPanel = true;    // fade the overlay out by itself after a scene load

    // Loads scene `level`, behind the overlay's fade with isToAnimate. Ignored while a load is under way.
    void LoadScene(int level, bool isToAnimate);
    // The Back key's action (also for back buttons).
    void Back();
    // Starts the overlay's fade-out.
    void EndLoad();

    // The fade-in ending in the load, and the fade-out after it.
    engine::Routine StartLoadingScene(int level);
    engine::Routine EndLoadingScene();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void AfterSceneLoad();

    std::function<void(bool)> quitOnSubmit_;  // the exit question's callbacks, made once
    std::function<void(bool)> doNothing_;
};

}  // namespace game
