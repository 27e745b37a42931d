#pragma once
// A reusable wait: `co_await someWait;` waits that many scaled seconds, as often as it is awaited.
#include "engine/core/routine.h"

namespace game {

struct WaitForSeconds {
    float seconds = 0;
    engine::WaitAwaiter operator co_await() const { return engine::Wait(seconds); }
};

}  // namespace game
