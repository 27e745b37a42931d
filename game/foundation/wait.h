#pragma once
// Preset waits (no component reads them). Include this header only where it is used: inside namespace
// game its name hides engine::Wait.
#include "game/foundation/wait_for_seconds.h"

namespace game {

struct Wait {
    static inline const WaitForSeconds pointTwo{0.2f};
    static inline const WaitForSeconds pointOne{0.1f};
    static inline const WaitForSeconds point5{0.5f};
    static inline const WaitForSeconds one{1.f};
    static inline const WaitForSeconds two{2.f};
    static inline const WaitForSeconds three{3.f};
};

}  // namespace game
