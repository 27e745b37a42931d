#pragma once
// Watches projectiles leave the pool from outside: a projectile counts as launched once it flies (its
// shot flag set and its body no longer kinematic), and again after it came back and flew once more.
#include <set>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/bullet_view.h"
#include "game/combat/common_view.h"
#include "tests/support/harness.h"

namespace combattest {

struct Launch {
    engine::Ref<game::BulletView> shot;
    engine::Ref<game::CommonView> shooter;
    double time;               // game time of the frame it left in
    engine::Vector3 velocity;  // as launched
    engine::Vector3 position;  // where it left from
    bool shooterAttacking;     // its robot's attack still ran after the launch
};

class LaunchWatch {
public:
    std::vector<Launch> launches;

    // Records the launches since the last look.
    void Look() {
        std::set<const game::BulletView*> nowFlying;
        for (game::BulletView* view : engine::GameObject::FindObjectsOfType<game::BulletView>()) {
            if (!view->isShoot || !view->bulletRb || view->bulletRb->isKinematic) continue;
            nowFlying.insert(view);
            if (flying_.count(view)) continue;
            const bool attacking = view->playerCommonView && view->playerCommonView->isAttacking;
            launches.push_back({view, view->playerCommonView, engine::Time::timeAsDouble,
                                view->bulletRb->velocity(), view->transform()->position(), attacking});
        }
        flying_ = std::move(nowFlying);
    }
    // Steps frames of dt for seconds, looking after each.
    void Step(test::Harness& h, float seconds, float dt = 0.01f) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) {
            h.Step(1, dt);
            Look();
        }
    }
    // The launches of one shooter.
    std::vector<Launch> By(const game::CommonView* shooter) const {
        std::vector<Launch> out;
        for (const Launch& l : launches)
            if (l.shooter == shooter) out.push_back(l);
        return out;
    }

private:
    std::set<const game::BulletView*> flying_;
};

}  // namespace combattest
