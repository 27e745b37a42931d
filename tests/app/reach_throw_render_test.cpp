// The hook, claws and boomerang drawn offscreen mid-throw between two template robots: the stretched arm
// must show half way between thrower and target, and the head near the target. Set REACH_THROW_PNG to a
// path prefix to keep the pictures (prefix + weapon name + ".png").
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "content/robot/robot_template.h"
#include "content/weapons/weapon_templates.h"
#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/render_state/light.h"
#include "game/combat/attack_handler.h"
#include "game/combat/attack_pusle_handler.h"
#include "game/combat/boomerang_gun_handler.h"
#include "game/combat/claws_gun_handler.h"
#include "game/combat/common_view.h"
#include "game/combat/gun_view.h"
#include "game/combat/hook_gun_handler.h"
#include "game/control/controller.h"
#include "game/control/robot_assemble_controller.h"
#include "render/image.h"
#include "tests/app/offscreen_render.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kHeight = test::kRenderHeight;

struct Throw {
    const char* name;
    std::function<game::GunView*(GameObject*)> arm;  // adds the weapon, returns its model copy
    float seconds;                                   // from the fire decision to mid-throw
};

template <class Gun>
game::GunView* Add(GameObject* robot) {
    auto* gun = robot->AddComponent<Gun>();
    gun->InitializeAttackHandler();
    return gun->gView.get();
}

// Pixels in a square round a screen point that are not the black background.
int Drawn(const render::Image& image, const Vector3& screen, int half) {
    int drawn = 0;
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x) {
            const auto p = image.At(static_cast<int>(screen.x) + x, kHeight - static_cast<int>(screen.y) + y);
            if (p.r + p.g + p.b >= 12) ++drawn;
        }
    return drawn;
}

TEST(ReachThrowRender, TheStretchedArmAndTheHeadShowBetweenThrowerAndTarget) {
    test::OffscreenRender offscreen;
    OPEN_OFFSCREEN_OR_SKIP(offscreen);
    content::DefineWeaponTemplates();
    content::DefineRobotTemplates();

    const Throw throws[] = {
        {"hook", Add<game::HookGunHandler>, 0.3f},
        {"claws", Add<game::ClawsGunHandler>, 0.33f},
        {"boomerang", Add<game::BoomerangGunHandler>, 0.23f},
    };
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.name);
        test::Harness h;
        engine::Ref<engine::Camera> camera;
        engine::Ref<game::CommonView> thrower, target;
        h.LoadScene([&] {
            auto* controller = GameObject::Create("Controller")->AddComponent<game::Controller>();
            auto* assemble = GameObject::Create("Assemble")->AddComponent<game::RobotAssembleController>();
            content::FillWeaponList(*assemble);
            controller->robotAssembleController = assemble;
            GameObject* eye = GameObject::Create("Main Camera");
            eye->tag = "MainCamera";
            eye->transform()->SetPosition({0, 3, -9});
            eye->transform()->SetEulerAngles({12, 0, 0});
            camera = eye->AddComponent<engine::Camera>();
            camera->fieldOfView = 50;
            camera->backgroundColor = engine::Color(0, 0, 0, 1);
            GameObject* sun = GameObject::Create("Sun");
            sun->transform()->SetEulerAngles({35, 20, 0});
            sun->AddComponent<engine::Light>()->intensity = 1.1f;
            const GameObject* robot = engine::Templates::Get(content::robot::kRobotTemplate);
            GameObject* a =
                engine::Instantiate(robot, Vector3(-2.5f, 0, 0), engine::Quaternion::Euler(0, 90, 0));
            GameObject* b =
                engine::Instantiate(robot, Vector3(2.5f, 0, 0), engine::Quaternion::Euler(0, -90, 0));
            thrower = a->GetComponent<game::CommonView>();
            target = b->GetComponent<game::CommonView>();
        });
        h.Step(1);
        for (auto* r : {thrower.get(), target.get()}) r->attackPusleHandler->gameObject()->SetActive(false);
        game::GunView* model = t.arm(thrower->gameObject());
        ASSERT_NE(model, nullptr);
        h.Step(1);
        thrower->attackHandler->currentTargetCommonView = target;
        thrower->attackHandler->GetReadyToFire();
        h.StepSeconds(t.seconds);
        ASSERT_TRUE(model->buttletObj->activeInHierarchy());
        const render::Image image = offscreen.Draw();
        test::KeepWithPrefix(image, "REACH_THROW_PNG", std::string(t.name) + ".png");
        const Vector3 muzzle = model->shootPoint->position();
        const Vector3 head = model->hookObj->transform()->position();
        EXPECT_GT((head - muzzle).magnitude(), 2.f);  // well on its way
        // The arm runs from the muzzle toward the head, so it shows half way along.
        EXPECT_GT(Drawn(image, camera->WorldToScreenPoint((muzzle + head) / 2), 6), 6) << "no arm half way";
        EXPECT_GT(Drawn(image, camera->WorldToScreenPoint(head), 10), 20) << "no head";
    }
    engine::Templates::Clear();
}

}  // namespace
