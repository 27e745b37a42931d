// Canvases as the window draws them: sort order between canvases, clipping by rectangle masks, world-space
// canvases hidden behind nearer meshes, camera canvases over the scene.
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/render/offscreen_gl.h"
#include "tests/support/harness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using test::OffscreenGl;

void Place(engine::Component* element, Vector2 bottomLeft, Vector2 size) {
    auto* rect = static_cast<RectTransform*>(element->transform());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(bottomLeft);
    rect->SetSizeDelta(size);
}

engine::Image* Panel(engine::Transform* parent, Vector2 bottomLeft, Vector2 size, const Color& color) {
    engine::Image* image = engine::UIFactory::CreateImage("panel", parent);
    image->color = color;
    Place(image, bottomLeft, size);
    return image;
}

void AddCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>()->backgroundColor = Color(0, 0, 0, 1);
}

class CanvasRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(OffscreenGl::Get().renderer, nullptr) << "no offscreen GL: " << OffscreenGl::Get().failure;
        engine::Screen::width = OffscreenGl::kWidth;
        engine::Screen::height = OffscreenGl::kHeight;
    }
    // Steps one frame (layout) and draws it; pixels are read with y from the bottom like the UI.
    void Draw() {
        harness_.Step(1);
        auto& gl = OffscreenGl::Get();
        gl.renderer->DrawScene(OffscreenGl::kWidth, OffscreenGl::kHeight);
        image_ = gl.renderer->ReadPixels(OffscreenGl::kWidth, OffscreenGl::kHeight);
    }
    render::Image::Pixel At(int x, int yFromBottom) const {
        return image_.At(x, OffscreenGl::kHeight - 1 - yFromBottom);
    }

    test::Harness harness_;
    render::Image image_;
};

TEST_F(CanvasRenderTest, AHigherSortingOrderDrawsOnTopWhateverTheHierarchySays) {
    harness_.LoadScene([] {
        engine::Canvas* front = engine::UIFactory::CreateCanvas("front");
        front->sortingOrder = 5;
        Panel(front->transform(), {100, 100}, {200, 200}, Color(1, 0, 0, 1));
        engine::Canvas* back = engine::UIFactory::CreateCanvas("back");  // later in the hierarchy
        back->sortingOrder = 1;
        Panel(back->transform(), {150, 150}, {200, 200}, Color(0, 0, 1, 1));
        // Within one canvas, later siblings draw over earlier ones.
        Panel(back->transform(), {330, 330}, {40, 40}, Color(0, 1, 0, 1));
    });
    Draw();
    EXPECT_EQ(At(200, 200).r, 255);  // the overlap: the front canvas
    EXPECT_EQ(At(200, 200).b, 0);
    EXPECT_EQ(At(320, 320).b, 255);  // only the back canvas
    EXPECT_EQ(At(340, 340).g, 255);  // its later sibling over it
}

TEST_F(CanvasRenderTest, RectangleMasksClipWhatLiesBelowThem) {
    harness_.LoadScene([] {
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas("list");
        GameObject* viewport = engine::UIFactory::CreateObject("viewport", canvas->transform());
        Place(viewport->transform(), {100, 100}, {200, 100});
        viewport->AddComponent<engine::RectMask2D>();
        engine::Image* content = Panel(viewport->transform(), {-50, -50}, {300, 200}, Color(1, 1, 0, 1));
        (void)content;
    });
    Draw();
    EXPECT_EQ(At(150, 150).r, 255);  // inside the mask
    EXPECT_LT(At(80, 150).r, 20);    // the content goes on past the mask's left edge, clipped
    EXPECT_LT(At(150, 220).r, 20);   // and above it
}

TEST_F(CanvasRenderTest, WorldCanvasesHideBehindNearerMeshesAndCameraCanvasesDoNot) {
    harness_.LoadScene([] {
        AddCamera();
        GameObject* box = GameObject::Create("box");
        box->transform()->SetLocalScale({2, 2, 2});
        auto* renderer = box->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Box();
        renderer->SetSharedMaterial(
            engine::Material::Create("grey", engine::ShaderKind::Unlit, Color(0.5f, 0.5f, 0.5f, 1)));

        // A 4 m square sign standing 3 m behind the box, facing the camera.
        engine::Canvas* sign = engine::UIFactory::CreateCanvas("sign", engine::RenderMode::WorldSpace);
        auto* signRect = static_cast<RectTransform*>(sign->transform());
        signRect->SetSizeDelta({400, 400});
        signRect->SetLocalScale(Vector3::one() * 0.01f);
        signRect->SetPosition({0, 0, 3});
        engine::Image* face = engine::UIFactory::CreateImage("face", sign->transform());
        face->color = Color(0, 1, 0, 1);
        auto* faceRect = static_cast<RectTransform*>(face->transform());
        faceRect->SetAnchors({0, 0}, {1, 1});
        faceRect->SetSizeDelta({0, 0});
    });
    Draw();
    EXPECT_EQ(At(270, 480).r, 128);  // the box in front of the sign
    EXPECT_EQ(At(270, 480).g, 128);
    // Beside the box the sign shows: 4 m at 13 m is wider than the 2 m box at 9 m.
    const engine::Camera* camera = engine::Camera::main();
    const Vector3 edge = camera->WorldToScreenPoint({1.6f, 0, 3});
    EXPECT_EQ(At(static_cast<int>(edge.x), static_cast<int>(edge.y)).g, 255);

    // The same sign as a camera canvas lies over the box.
    engine::Canvas* sign = GameObject::Find("sign")->GetComponent<engine::Canvas>();
    sign->renderMode = engine::RenderMode::ScreenSpaceCamera;
    sign->worldCamera = engine::Camera::main();
    sign->planeDistance = 20;
    Draw();
    EXPECT_EQ(At(270, 480).g, 255);
    EXPECT_EQ(At(270, 480).r, 0);
}

}  // namespace
