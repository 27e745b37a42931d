#pragma once
// Shared pieces of the physics tests: an event log, a recording behaviour and object builders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "tests/support/harness.h"

namespace physics_test {

using namespace engine;

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Logs "<kind> <own object> <other collider's object>" for every trigger callback it receives.
class TriggerLog : public Behaviour {
    ENGINE_COMPONENT(TriggerLog)
public:
    std::function<void(TriggerLog&, Collider&)> onEnter;  // runs after logging
    void OnTriggerEnter(Collider& other) override {
        Record("enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay(Collider& other) override { Record("stay", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

private:
    void Record(const char* kind, Collider& other) {
        Events().push_back(std::string(kind) + " " + gameObject()->name + " " + other.gameObject()->name);
    }
};

inline GameObject* Make(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(position);
    return o;
}

template <typename T>
T* AddShape(GameObject* o, bool trigger) {
    auto* c = o->AddComponent<T>();
    c->isTrigger = trigger;
    return c;
}

inline Rigidbody* AddBody(GameObject* o, bool kinematic, bool gravity = false) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
}

// Every test starts from an empty scene with the default physics settings and 50 Hz steps.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    void SetUp() override {
        Events().clear();
        h.LoadScene([] {});
    }
    void TearDown() override {
        Physics::gravity = Vector3(0, -9.81f, 0);
        Physics::queriesHitTriggers = true;
        Physics::ResetLayerCollisions();
    }
    // Frames of exactly one physics step each.
    void Steps(int n = 1) { h.Step(n, kStep); }
    // Events since the last call.
    std::vector<std::string> Take() {
        auto out = Events();
        Events().clear();
        return out;
    }
    test::Harness h;
};

}  // namespace physics_test
