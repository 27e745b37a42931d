#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"
#include "tests/support/ui_input.h"

using namespace engine;

namespace {

RectTransform* Rt(Component* c) {
    return static_cast<RectTransform*>(c->transform());
}

Camera* MakeCamera(Vector3 position) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    return go->AddComponent<Camera>();
}

std::string TopAt(Vector2 p) {
    PointerEventData e;
    e.position = p;
    std::vector<RaycastResult> hits;
    EventSystem::GetOrCreate()->RaycastAll(e, hits);
    return hits.empty() ? "" : hits.front().gameObject->name;
}

}  // namespace

TEST(CanvasCamera, CameraCanvasCoversTheViewAndTakesThePointerThroughItsCamera) {
    test::Harness h;
    h.LoadScene([] {});
    Camera* cam = MakeCamera({3, 1, -20});
    Canvas* canvas = UIFactory::CreateCanvas("ui", RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = cam;
    canvas->planeDistance = 10;
    h.Step(1);
    EXPECT_FALSE(canvas->drawsInScreenPixels());
    EXPECT_EQ(canvas->eventCamera(), cam);
    EXPECT_NEAR(canvas->transform()->position().z, -10, 1e-3f);

    // The corners of a full-size child project onto the screen's corners.
    Image* full = UIFactory::CreateImage("full", canvas->transform());
    Rt(full)->SetAnchors({0, 0}, {1, 1});
    Rt(full)->SetSizeDelta({0, 0});
    Vector3 corners[4];
    Rt(full)->GetWorldCorners(corners);
    const Vector3 lowerLeft = cam->WorldToScreenPoint(corners[0]);
    const Vector3 upperRight = cam->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0, 0.05f);
    EXPECT_NEAR(lowerLeft.y, 0, 0.05f);
    EXPECT_NEAR(upperRight.x, 540, 0.05f);
    EXPECT_NEAR(upperRight.y, 960, 0.05f);

    // A button in the upper-left quarter is clicked through the camera ray.
    Button* button = UIFactory::CreateButton("button", canvas->transform());
    Rt(button)->SetAnchors({0, 1}, {0, 1});
    Rt(button)->SetPivot({0, 1});
    Rt(button)->SetSizeDelta({200, 200});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    test::UiInput input(h);
    input.Tap({100, 860});
    EXPECT_EQ(clicks, 1);
    input.Tap({300, 860});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(RectTransformUtility::WorldToScreenPoint(canvas, button->transform()->position()).y, 960,
                0.05f);

    // Without a live camera the canvas falls back to overlay layout.
    Destroy(cam->gameObject());
    h.Step(2);  // destroyed at the end of the first frame, laid out again in the next
    EXPECT_TRUE(canvas->drawsInScreenPixels());
    EXPECT_EQ(TopAt({100, 860}), "button");
}

TEST(CanvasCamera, WorldSpaceCanvasIsHitThroughTheMainCameraEvenAtZeroDepthScale) {
    test::Harness h;
    h.LoadScene([] {});
    MakeCamera({0, 0, -10});
    Canvas* canvas = UIFactory::CreateCanvas("world", RenderMode::WorldSpace);
    RectTransform* root = Rt(canvas);
    root->SetSizeDelta({200, 200});
    root->SetLocalScale({0.01f, 0.01f, 0});  // 2 x 2 world units, flattened
    root->SetPosition({0, 0, 5});
    UIFactory::CreateImage("panel", canvas->transform());  // 100 x 100 canvas units in the middle
    h.Step(1);
    EXPECT_EQ(TopAt({270, 480}), "panel");
    EXPECT_EQ(TopAt({10, 10}), "");
    // Turned edge-on to the camera it has no visible area.
    root->SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(TopAt({270, 480}), "");
}
