// The whole path a player sees: a scene with a camera, a lit box, a filled image and a text, drawn
// offscreen through the main camera, written as a PNG screenshot, read back and checked by colour.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/render_state/light.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/render/offscreen_gl.h"
#include "tests/support/harness.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using test::OffscreenGl;

// A PNG read back from disk, pixels addressed from the top-left like the file.
struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    struct Pixel {
        int r, g, b;
        int sum() const { return r + g + b; }
    };
    Pixel At(int x, int y) const {
        const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static Png Load(const std::filesystem::path& path) {
        Png png;
        int channels = 0;
        unsigned char* data = stbi_load(path.string().c_str(), &png.width, &png.height, &channels, 4);
        if (!data) return png;
        png.rgba.assign(data, data + static_cast<size_t>(png.width) * png.height * 4);
        stbi_image_free(data);
        return png;
    }
};

// Bottom-left anchored rectangle in canvas units (the canvas is 540 x 960 like the screen).
void Place(engine::Component* element, Vector2 bottomLeft, Vector2 size) {
    auto* rect = static_cast<RectTransform*>(element->transform());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(bottomLeft);
    rect->SetSizeDelta(size);
}

TEST(Screenshot, ShowsTheBoxThroughTheMainCameraAndTheFilledImageAndTextOverIt) {
    ASSERT_NE(OffscreenGl::Get().renderer, nullptr) << "no offscreen GL: " << OffscreenGl::Get().failure;
    engine::Screen::width = OffscreenGl::kWidth;
    engine::Screen::height = OffscreenGl::kHeight;
    engine::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
    engine::RenderSettings::fog = false;
    test::Harness harness;
    harness.LoadScene([] {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform()->SetPosition({0, 0, -6});
        camera->AddComponent<engine::Camera>()->backgroundColor = Color(0, 0, 0.25f, 1);
        GameObject* sun = GameObject::Create("sun");
        sun->transform()->SetRotation(Quaternion::LookRotation({0, 0, 1}));
        sun->AddComponent<engine::Light>()->intensity = 0.8f;

        GameObject* box = GameObject::Create("box");
        box->transform()->SetLocalScale(Vector3::one() * 2);
        auto* renderer = box->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Box();
        renderer->SetSharedMaterial(
            engine::Material::Create("red", engine::ShaderKind::Opaque, Color(1, 0, 0, 1)));

        engine::Canvas* canvas = engine::UIFactory::CreateCanvas("HUD");
        engine::Image* bar = engine::UIFactory::CreateImage("bar", canvas->transform());
        bar->color = Color(0, 1, 0, 1);
        bar->type = engine::Image::Type::Filled;
        bar->fillMethod = engine::Image::FillMethod::Horizontal;
        bar->fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);
        bar->SetFillAmount(0.5f);
        Place(bar, {20, 20}, {200, 60});
        engine::Text* title = engine::UIFactory::CreateText("title", canvas->transform(), "ARENA");
        title->color = Color(1, 1, 1, 1);
        title->fontSize = 64;
        Place(title, {20, 840}, {500, 100});
    });
    harness.Step(1);  // canvases lay out in the frame's UI pass

    auto& gl = OffscreenGl::Get();
    gl.renderer->DrawScene(OffscreenGl::kWidth, OffscreenGl::kHeight);
    const auto path = std::filesystem::path(testing::TempDir()) / "render_screenshot_test.png";
    std::string error;
    ASSERT_TRUE(
        render::WritePng(path, gl.renderer->ReadPixels(OffscreenGl::kWidth, OffscreenGl::kHeight), &error))
        << error;
    const Png png = Png::Load(path);
    ASSERT_EQ(png.width, OffscreenGl::kWidth);
    ASSERT_EQ(png.height, OffscreenGl::kHeight);
    const int h = png.height;

    // The box in the middle of the screen, lit red.
    const auto box = png.At(270, 480);
    EXPECT_GT(box.r, 220);
    EXPECT_LT(box.g + box.b, 10);
    // The camera's background around it: its colour at the horizon, a little deeper above.
    const auto sky = png.At(270, 300);
    EXPECT_EQ(sky.r, 0);
    EXPECT_NEAR(sky.b, 54, 2);
    EXPECT_NEAR(png.At(20, 480).b, 64, 1);
    // The bar filled from the left up to half its 200 pixels: green, then the background.
    EXPECT_EQ(png.At(60, h - 50).g, 255);
    EXPECT_EQ(png.At(115, h - 50).g, 255);
    EXPECT_EQ(png.At(125, h - 50).g, 0);
    EXPECT_EQ(png.At(200, h - 50).g, 0);
    // The title: white glyph pixels inside its rectangle, nothing to the right of the five letters.
    int inked = 0, total = 0;
    for (int y = 20; y < 120; y += 2)
        for (int x = 20; x < 520; x += 2, ++total) inked += png.At(x, y).sum() > 600;
    EXPECT_GT(inked, total / 50) << "no text drawn";
    EXPECT_LT(inked, total / 2);
    int inkedRight = 0;
    for (int y = 20; y < 120; y += 2)
        for (int x = 400; x < 520; x += 2) inkedRight += png.At(x, y).sum() > 600;
    EXPECT_EQ(inkedRight, 0);
}

}  // namespace
