/*
 * Checks that pointer presses reach behaviours on colliders, and that UI in front takes them
 * first. The fixture puts a camera and a cube in a scene and works out the cube's screen point;
 * simulated input then presses, moves and releases there or elsewhere. A behaviour on the cube
 * logs each mouse callback, so the tests compare whole sequences of events.
 */
#include "engine/input/collider_pointer.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using namespace engine;

namespace {

// Keeps the callbacks in the order they arrive, so a missing, extra or misplaced one fails the
// comparison.
class MouseLog : public Behaviour {
    ENGINE_COMPONENT(MouseLog)
public:
    std::vector<std::string> events;
    void OnMouseDown() override { events.push_back("down"); }
    void OnMouseDrag() override { events.push_back("drag"); }
    void OnMouseUp() override { events.push_back("up"); }
};

class ColliderPointerTest : public testing::Test {
protected:
    void SetUp() override {
        h.LoadScene([this] {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            camera = cam->AddComponent<Camera>();
            cube = GameObject::Create("cube");
            cube->transform()->SetPosition({0, 0, 10});
            cube->AddComponent<BoxCollider>()->size = {2, 2, 2};
            log = cube->AddComponent<MouseLog>();
        });
        h.Step(1);
        // Projecting the cube's position through the camera keeps the tests free of any fixed
        // screen size.
        centre = camera->WorldToScreenPoint({0, 0, 10}).xy();
    }
    test::Harness h;
    // Built from h, so it must be declared after it: members are constructed in order of
    // declaration.
    test::UiInput input{h};
    Camera* camera = nullptr;
    GameObject* cube = nullptr;
    MouseLog* log = nullptr;
    Vector2 centre;
};

}  // namespace

TEST_F(ColliderPointerTest, PressOnAColliderCapturesDragAndReleaseWhereverThePointerGoes) {
    input.Press(centre);
    EXPECT_EQ(ColliderPointer::pressedObject(), cube);
    input.MoveTo({5, 5}, 2);  // far off the cube: still its drag, one per frame held
    input.Release();
    // Two held frames give two drags; the press and release frames add none of their own.
    EXPECT_EQ(log->events, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(ColliderPointer::pressedObject(), nullptr);

    // A press on empty space starts nothing, even when released over the cube.
    log->events.clear();
    input.Press({5, 5});
    input.MoveTo(centre);
    input.Release();
    EXPECT_TRUE(log->events.empty());

    // A disabled behaviour is not called.
    log->SetEnabled(false);
    input.Tap(centre);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(ColliderPointerTest, UiOverTheColliderTakesThePressInstead) {
    Canvas* canvas = UIFactory::CreateCanvas("hud");
    Image* panel = UIFactory::CreateImage("panel", canvas->transform());
    // Large enough to cover the cube's screen point, so the tap meets the panel first.
    static_cast<RectTransform*>(panel->transform())->SetSizeDelta({4000, 4000});
    input.Tap(centre);
    EXPECT_TRUE(log->events.empty());
    panel->raycastTarget = false;  // a pass-through label does not block
    input.Tap(centre);
    EXPECT_EQ(log->events, (std::vector<std::string>{"down", "up"}));
}
