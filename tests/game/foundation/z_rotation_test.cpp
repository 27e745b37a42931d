#include "game/foundation/z_rotation.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An object turned to face world +x, spinning at 90 degrees per second for one second of game time.
struct Spun {
    Vector3 forward;
    Vector3 up;
};

Spun SpinForOneSecond(bool isSelf, float timeScale) {
    test::Harness h;
    engine::Ref<GameObject> obj;
    h.LoadScene([&] {
        obj = GameObject::Create("Blade");
        obj->transform()->SetEulerAngles({0, 90, 0});
        auto* spin = obj->AddComponent<game::ZRotation>();
        spin->rotationSpeed = 90;
        spin->isSelf = isSelf;
    });
    engine::Time::timeScale = timeScale;
    h.StepSeconds(1, 0.01f);
    engine::Time::timeScale = 1;
    return {obj->transform()->forward(), obj->transform()->up()};
}

TEST(ZRotationTest, SpinsAboutItsOwnOrTheWorldsForwardAxisOnGameTime) {
    // About its own forward the facing stays and the top turns; about world z the facing itself turns.
    const Spun self = SpinForOneSecond(true, 1);
    EXPECT_NEAR((self.forward - Vector3(1, 0, 0)).magnitude(), 0, 0.03f);
    EXPECT_NEAR(std::abs(self.up.z), 1, 0.03f);

    const Spun world = SpinForOneSecond(false, 1);
    EXPECT_NEAR(std::abs(world.forward.y), 1, 0.03f);
    EXPECT_NEAR(world.up.y, 0, 0.03f);

    const Spun frozen = SpinForOneSecond(true, 0);
    EXPECT_NEAR((frozen.forward - Vector3(1, 0, 0)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((frozen.up - Vector3(0, 1, 0)).magnitude(), 0, 1e-4f);
}

}  // namespace
