#pragma once
// Shows a message object for 3 s (scaled), then switches it off. A new message replaces the remembered one
// and starts the 3 s again; the earlier object stays as it is.
#include "engine/core/core.h"

namespace game {

class UIMessage : public engine::Behaviour {
    ENGINE_COMPONENT(UIMessage)
public:
    // Registered at creation when no live one is.
    static inline engine::Ref<UIMessage> Instance;

    engine::Ref<engine::GameObject> emptyCartWarning;  // no code reads it
    float dt = 0;                                      // share of the 3 s shown so far (0..1)
    bool isShowing = false;
    engine::Ref<engine::GameObject> currentMessageOb;  // the message shown

    // Switches g on and shows it for 3 s.
    void Show(engine::GameObject* g);

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

// An info panel that can hide itself.
class UIGameInfo : public engine::Behaviour {
    ENGINE_COMPONENT(UIGameInfo)
public:
    // Registered at creation when no live one is.
    static inline engine::Ref<UIGameInfo> Instance;

    // Switches the panel's own object off.
    void Hide() { gameObject()->SetActive(false); }

protected:
    void OnCreate() override {
        if (!Instance) Instance = this;
    }
};

// A field holder of a category button; no behaviour.
class UICategoryView : public engine::Behaviour {
    ENGINE_COMPONENT(UICategoryView)
public:
    engine::Ref<engine::GameObject> objectToActive;
};

}  // namespace game
