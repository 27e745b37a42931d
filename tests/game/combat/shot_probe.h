#pragma once
// Watches the shots of a fire control's bursts from outside. Every shot of a burst leaves the reload counter
// at 0, and nothing else writes it while the burst runs, so a probe that marks the counter after each frame
// sees each shot as the counter back at 0. onShot may stand in for a weapon (it runs in the shot's frame).
#include <functional>
#include <vector>

#include "engine/core/core.h"
#include "game/combat/attack_handler.h"

namespace combattest {

class ShotProbe : public engine::Behaviour {
    ENGINE_COMPONENT(ShotProbe)
public:
    struct Shot {
        int number;   // from 1 within its burst
        double time;  // game time of the frame the shot left in
    };

    engine::Ref<game::AttackHandler> watched;
    std::function<void(game::AttackHandler&, int)> onShot;  // the fire control and the shot number
    std::vector<Shot> shots;

protected:
    void OnLateUpdate() override {
        if (!watched) return;
        game::AttackHandler& attack = *watched;
        if (!inBurst_) {
            if (!attack.isShooting) return;
            inBurst_ = true;  // the start of the attack zeroed the counter; the shots come later
            shotsInBurst_ = 0;
            attack.deltaTimeCounter = kMark;
            return;
        }
        if (attack.deltaTimeCounter == 0) {
            shots.push_back({++shotsInBurst_, engine::Time::timeAsDouble});
            if (onShot) onShot(attack, shotsInBurst_);
        }
        if (attack.isShooting) {
            attack.deltaTimeCounter = kMark;
        } else {
            inBurst_ = false;
            if (attack.deltaTimeCounter == kMark)
                attack.deltaTimeCounter = 0;  // as the attack's start left it
        }
    }

private:
    // Far too small to change any reload.
    static constexpr float kMark = -1e-6f;
    bool inBurst_ = false;
    int shotsInBurst_ = 0;
};

// Puts a probe on the robot of attack and returns it.
inline ShotProbe* WatchShots(game::AttackHandler& attack,
                             std::function<void(game::AttackHandler&, int)> onShot = {}) {
    auto* probe = attack.gameObject()->AddComponent<ShotProbe>();
    probe->watched = &attack;
    probe->onShot = std::move(onShot);
    return probe;
}

}  // namespace combattest
