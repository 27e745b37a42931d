// The projectiles of the shotgun, crossbow, missile pod and the two launchers drawn side by side in flight
// offscreen: each must show, and no two may look alike in colour, so that a watcher tells the weapons'
// shots apart. Set PROJECTILES_PNG to a file path to keep the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/weapons/boost_projectiles.h"
#include "content/weapons/weapon_templates.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/render_state/light.h"
#include "game/combat/bullet_view.h"
#include "game/combat/gun_view.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Lays the shots out in a grid of three columns before a fixed camera, draws one picture and
// averages the colour of the lit pixels around each slot. Each slot is found again by projecting
// the same SlotPosition that placed the shot, so layout and measurement cannot drift apart. Then
// the averages are compared pair by pair. The weapon templates must be defined before the scene is
// built, since the scene copies its shots from them, and they are cleared at the end.
constexpr int kHeight = test::kRenderHeight;
constexpr int kColumns = 3;

// Either model or boostTemplate is filled; with an empty model the grenade flag is not read.
struct Shot {
    const char* what;
    std::string model;  // weapon model holding it; empty for a boost template
    bool grenade;       // the model's grenade rather than its bullet
    std::string boostTemplate;
};

const Shot kShots[] = {
    {"shotgun pellets", "ShotGunModel", false, ""},
    {"crossbow arrow", "CrossbowModel", false, ""},
    {"missile", "MissilePodModel", false, ""},
    {"grenade spray", "GranadeLauncherModel", false, ""},
    {"grenade", "GranadeLauncherModel", true, ""},
    {"shark spray", "SharkLauncherModel", false, ""},
    {"shark shell", "SharkLauncherModel", true, ""},
    {"shotgun boost pellet", "", false, content::weapons::kShotGunBoostBullet},
    {"boost missile", "", false, content::weapons::kMissileBoostBullet},
};

// Fills rows from the top left, with the middle column at x 0: i = 5 is row 1, column 2, so (1.4,
// 0, 0).
Vector3 SlotPosition(int i) {
    const int row = i / kColumns, column = i % kColumns;
    return Vector3((column - 1) * 1.4f, 2.4f - row * 2.4f, 0);
}

TEST(ProjectilesRender, EachWeaponsShotShowsAndLooksApart) {
    test::OffscreenRender offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen);

    test::Harness h;
    content::DefineWeaponTemplates();
    // Declared outside the scene builder because the projection below still needs the camera.
    engine::Ref<engine::Camera> camera;
    h.LoadScene([&] {
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform()->SetPosition({0, 0, -7});
        camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 60;
        // Black, so that whatever is lit in the picture belongs to a shot.
        camera->backgroundColor = engine::Color(0, 0, 0, 1);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({35, 20, 0});
        sun->AddComponent<engine::Light>()->intensity = 1.1f;
        for (int i = 0; i < static_cast<int>(std::size(kShots)); ++i) {
            const Shot& s = kShots[i];
            GameObject* original = nullptr;
            if (s.model.empty()) {
                original = engine::Templates::Get(s.boostTemplate);
            } else {
                auto* view = engine::Templates::Get(s.model)->GetComponent<game::GunView>();
                original = (s.grenade ? view->seconderyBulletObj : view->buttletObj).get();
            }
            // A copy is moved and enlarged, so the template itself keeps its own pose and scale.
            GameObject* shot = engine::Instantiate(original);
            // Flying to the right, turned a little toward the camera, enlarged.
            shot->transform()->SetParent(nullptr);
            shot->transform()->SetPositionAndRotation(SlotPosition(i), engine::Quaternion::Euler(-10, 70, 0));
            shot->transform()->SetLocalScale(Vector3::one() * 2.5f);
            // Set explicitly, so the shot shows whatever the active state of its original.
            shot->SetActive(true);
        }
    });
    h.Step(3);
    const render::Image image = offscreen.Draw();
    test::KeepWithPrefix(image, "PROJECTILES_PNG");
    struct Slot {
        int drawn = 0;
        double r = 0, g = 0, b = 0;
    };
    std::vector<Slot> slots(std::size(kShots));
    for (size_t i = 0; i < slots.size(); ++i) {
        const Vector3 centre = camera->WorldToScreenPoint(SlotPosition(static_cast<int>(i)));
        Slot& s = slots[i];
        // Searches a square of 141 by 141 pixels around the slot's centre.
        for (int y = -70; y <= 70; ++y)
            for (int x = -70; x <= 70; ++x) {
                // Screen y counts from the bottom and picture rows from the top, hence the flip.
                const auto p =
                    image.At(static_cast<int>(centre.x) + x, kHeight - static_cast<int>(centre.y) + y);
                // Nearly black pixels count as background: (3, 4, 4) sums to 11 and is skipped,
                // (4, 4, 4) is counted.
                if (p.r + p.g + p.b < 12) continue;
                ++s.drawn;
                s.r += p.r;
                s.g += p.g;
                s.b += p.b;
            }
        // Also keeps the divisions below from dividing by zero, as the test ends here when nothing
        // was drawn.
        ASSERT_GT(s.drawn, 150) << kShots[i].what << " does not show";
        s.r /= s.drawn;
        s.g /= s.drawn;
        s.b /= s.drawn;
    }
    // Starting j after i compares each pair once and no shot with itself.
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size(); ++j) {
            // Distance between the average colours, so shape plays no part. (120, 80, 40) and
            // (126, 88, 40) are exactly 10 apart and would still count as alike.
            const double d = std::sqrt((slots[i].r - slots[j].r) * (slots[i].r - slots[j].r) +
                                       (slots[i].g - slots[j].g) * (slots[i].g - slots[j].g) +
                                       (slots[i].b - slots[j].b) * (slots[i].b - slots[j].b));
            EXPECT_GT(d, 10) << kShots[i].what << " and " << kShots[j].what << " look alike";
        }
    engine::Templates::Clear();
}

}  // namespace
