/*
 * Supplies ready-made vectors and waits as constants shared by every file that includes the
 * header. Being inline, each is one object across the program, and being const, no user can change
 * it for the others.
 */
#pragma once
// Preset vectors and shared wait objects.
#include "engine/math/math.h"
#include "game/foundation/wait_for_seconds.h"

namespace game {

struct PV {
    static inline const engine::Vector3 v_0_0_0{0, 0, 0};
    static inline const engine::Vector3 v_90_0_0{90, 0, 0};
    static inline const engine::Vector3 v_1_1_1{1, 1, 1};
    // This and the next repeat one number on all three axes, for uniform scaling.
    static inline const engine::Vector3 v_1p2{1.2f, 1.2f, 1.2f};
    static inline const engine::Vector3 v_2p2{2.2f, 2.2f, 2.2f};
    static inline const engine::Vector3 v_0_m1_0{0, -1, 0};
    static inline const engine::Vector3 v_0_m5_0{0, -5, 0};
    static inline const engine::Vector3 v_m10_0_0{-10, 0, 0};
    static inline const engine::Vector3 v_3p91_0_0{3.91f, 0, 0};
    static inline const engine::Vector3 v_0_m30_0{0, -30, 0};
    static inline const engine::Vector3 v_0_m450_0{0, -450, 0};
    static inline const engine::Vector3 v_0_360_0{0, 360, 0};
    static inline const engine::Vector3 v_0_20_0{0, 20, 0};

    // One wait can serve several routines at once: it holds only a duration, and each co_await
    // makes its own awaiter.
    static inline const WaitForSeconds wait_1s{1.f};
    static inline const WaitForSeconds wait_3s{2.f};  // two seconds, as the name has always meant here
    static inline const WaitForSeconds wait_4s{4.f};
    static inline const WaitForSeconds wait_p25s{0.25f};
    static inline const WaitForSeconds wait_p15s{0.15f};
    static inline const WaitForSeconds wait_p5s{0.5f};
};

}  // namespace game
