// The eleven weapon models drawn side by side offscreen: each must show in its place, and no two may look
// alike in colour. Set WEAPON_MODELS_PNG to a file path to keep the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content/weapons/weapon_templates.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/render_state/light.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kHeight = test::kRenderHeight;
// SlotPosition centres the grid by subtracting 1 from the column, which holds only for three
// columns; another count needs that offset changed too.
constexpr int kColumns = 3;

// Slots fill row by row from the top left, on the z = 0 plane. Index 10 gives row 3, column 1, so
// (0, -2.7, 0); with eleven models the rows run from 2.7 down to -2.7, level about the camera's
// axis.
Vector3 SlotPosition(int i) {
    const int row = i / kColumns, column = i % kColumns;
    return Vector3((column - 1) * 1.4f, 2.7f - row * 1.8f, 0);
}

struct Slot {
    // The colour fields hold sums while the pixels are scanned, then are divided by this count to
    // become means.
    int drawn = 0;  // pixels not of the background
    double r = 0, g = 0, b = 0;
};

TEST(WeaponModelsRender, ElevenModelsEachVisibleAndApartInColour) {
    test::OffscreenRender offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen);

    test::Harness h;
    content::DefineWeaponTemplates();
    engine::Ref<engine::Camera> camera;
    h.LoadScene([&] {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 42;
        camera->backgroundColor = engine::Color(0, 0, 0, 1);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({35, 20, 0});
        sun->AddComponent<engine::Light>()->intensity = 1.1f;
        // The index ties everything together: template i stands at SlotPosition(i) and is later
        // measured into slots[i].
        for (int i = 0; i < static_cast<int>(content::kWeaponTemplates.size()); ++i) {
            GameObject* model = engine::Instantiate(engine::Templates::Get(content::kWeaponTemplates[i]));
            // Side on, muzzle to the right, turned a little toward the camera.
            model->transform()->SetPositionAndRotation(SlotPosition(i),
                                                       engine::Quaternion::Euler(-15, 70, 0));
            model->transform()->SetLocalScale(Vector3::one() * 1.7f);
        }
    });
    h.Step(1);
    const render::Image image = offscreen.Draw();
    test::KeepWithPrefix(image, "WEAPON_MODELS_PNG");

    Slot slots[content::kWeaponTemplates.size()];
    for (size_t i = 0; i < content::kWeaponTemplates.size(); ++i) {
        const Vector3 centre = camera->WorldToScreenPoint(SlotPosition(static_cast<int>(i)));
        Slot& s = slots[i];
        for (int y = -80; y <= 80; ++y)
            for (int x = -80; x <= 80; ++x) {
                // Screen y grows upward but image rows grow downward, so the centre is flipped
                // with kHeight before the offset is added.
                const auto p =
                    image.At(static_cast<int>(centre.x) + x, kHeight - static_cast<int>(centre.y) + y);
                // Near-black pixels count as background, so they neither raise the count nor
                // darken the mean.
                if (p.r + p.g + p.b < 12) continue;
                ++s.drawn;
                s.r += p.r;
                s.g += p.g;
                s.b += p.b;
            }
        // This also guards the divisions below, since a slot with no drawn pixels stops the test
        // here.
        ASSERT_GT(s.drawn, 400) << content::kWeaponTemplates[i] << " does not show";
        s.r /= s.drawn;
        s.g /= s.drawn;
        s.b /= s.drawn;
    }
    // Starting j at i + 1 compares each pair once, 55 pairs for eleven models.
    for (size_t i = 0; i < content::kWeaponTemplates.size(); ++i)
        for (size_t j = i + 1; j < content::kWeaponTemplates.size(); ++j) {
            // Straight-line distance between mean colours, so brightness counts as well as hue. A
            // gap of 7 in every channel gives about 12.1 and passes; 6 gives about 10.4 and fails.
            const double d = std::sqrt((slots[i].r - slots[j].r) * (slots[i].r - slots[j].r) +
                                       (slots[i].g - slots[j].g) * (slots[i].g - slots[j].g) +
                                       (slots[i].b - slots[j].b) * (slots[i].b - slots[j].b));
            EXPECT_GT(d, 12) << content::kWeaponTemplates[i] << " and " << content::kWeaponTemplates[j]
                             << " look alike";
        }
    engine::Templates::Clear();
}

}  // namespace
