/*
 * Checks three spinning components and a camera-facing one by the directions their transforms end
 * up with, not by angles. The spinners share one generic lambda that builds a scene, runs a second
 * of it and returns the three axes. The billboard test keeps one scene, moves the camera and steps
 * a single frame before each look at the label.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "game/foundation/billboard.h"
#include "game/foundation/simple_rotation.h"
#include "game/foundation/x_rotation.h"
#include "game/foundation/y_rotation.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Vector3;

bool Near(Vector3 a, Vector3 b) {
    // For unit vectors 0.03 is about 1.7 degrees. One 0.01 s step at 90 degrees per second turns
    // 0.9 degrees, so a step more or less passes while a wrong axis does not.
    return (a - b).magnitude() < 0.03f;
}

// One second at 90 degrees per second on an object first turned to face world +x (so its own axes differ
// from the world's): each spinner turns about its own axis, which stays put while the other two turn.
TEST(RotatorsTest, EachSpinsAboutItsOwnAxisOnGameTime) {
    struct Result {
        Vector3 forward, up, right;
    };
    // The tag only carries a type into the lambda; the component itself is made inside the scene.
    auto spin = [](auto tag, float timeScale) {
        using Spinner = typename decltype(tag)::type;
        test::Harness h;
        engine::Ref<GameObject> obj;
        h.LoadScene([&] {
            obj = GameObject::Create("Spinner");
            obj->transform()->SetEulerAngles({0, 90, 0});
            obj->AddComponent<Spinner>()->rotationSpeed = 90;
        });
        engine::Time::timeScale = timeScale;
        h.StepSeconds(1, 0.01f);
        // The scale is static and outlives this scene, so it is put back before the next spin or
        // test.
        engine::Time::timeScale = 1;
        const engine::Transform* t = obj->transform();
        return Result{t->forward(), t->up(), t->right()};
    };
    // Start: forward (1, 0, 0), up (0, 1, 0), right (0, 0, -1).
    const Result simple = spin(std::type_identity<game::SimpleRotation>{}, 1);
    EXPECT_TRUE(Near(simple.forward, {1, 0, 0}));
    // A quarter turn about +x takes up from (0, 1, 0) onto the world's z axis; abs leaves the
    // direction of the turn open.
    EXPECT_NEAR(std::abs(simple.up.z), 1, 0.03f);

    const Result x = spin(std::type_identity<game::XRotation>{}, 1);
    EXPECT_TRUE(Near(x.right, {0, 0, -1}));
    // Turning about right, which is (0, 0, -1), carries forward from +x onto the world's y axis.
    EXPECT_NEAR(std::abs(x.forward.y), 1, 0.03f);

    const Result y = spin(std::type_identity<game::YRotation>{}, 1);
    EXPECT_TRUE(Near(y.up, {0, 1, 0}));
    EXPECT_NEAR(std::abs(y.forward.z), 1, 0.03f);

    const Result frozen = spin(std::type_identity<game::XRotation>{}, 0);
    EXPECT_TRUE(Near(frozen.forward, {1, 0, 0}));
}

TEST(BillboardTest, FacesTheMainCameraWithWorldDownAsItsUp) {
    test::Harness h;
    engine::Ref<GameObject> label, camObj;
    h.LoadScene([&] {
        camObj = GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->AddComponent<engine::Camera>();
        label = GameObject::Create("Label");
        label->transform()->SetPosition({0, 1, 0});
        label->AddComponent<game::Billboard>();
    });
    const Vector3 cameraAt[] = {{0, 1, -5}, {4, 1, 0}, {3, 5, 3}};
    for (const Vector3& at : cameraAt) {
        camObj->transform()->SetPosition(at);
        h.Step(1);
        const Vector3 toCamera = (at - label->transform()->position()).normalized();
        EXPECT_TRUE(Near(label->transform()->forward(), toCamera));
        // Only the sign is checked because the label tilts towards a higher camera: for (3, 5, 3)
        // its up has a y of about -0.73, not -1.
        EXPECT_LT(label->transform()->up().y, 0) << "upside down to the world, as the up hint is down";
    }
}

}  // namespace
