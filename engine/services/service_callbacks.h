#pragma once
// The main-thread mailbox of the platform-service stand-ins: an SDK never calls back inside the call that
// caused the answer; it posts the answer here and the engine's input phase delivers it.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class ServiceCallbacks {
public:
    // Queues `callback` for the next input phase (main thread only).
    static void Post(std::function<void()> callback);
    // Runs, in order, what was queued before this call; what those callbacks queue waits for the next
    // input phase. Called by the input-phase hook.
    static void DeliverPending();
    static size_t pendingCount();
    // Drops everything queued (tests, shutdown).
    static void Clear();

    // Adds a per-frame step of an SDK stand-in (timers), run in the input phase after delivery.
    static void AddTicker(const std::string& key, std::function<void()> tick);
    // Installs the input-phase hooks (once).
    static void EnsureInstalled();
};

}  // namespace engine
