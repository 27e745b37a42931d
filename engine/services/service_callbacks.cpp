/*
 * Keeps a first-in, first-out queue of functions that an input-phase hook drains; posting or
 * adding a ticker installs that hook on first use.
 */
#include "engine/services/service_callbacks.h"

#include <deque>

#include "engine/core/engine.h"

namespace engine {
namespace {

// After the platform's input pump and the UI (default order 0), so answers see this frame's input.
constexpr int kDeliveryOrder = 100;
constexpr int kTickOrder = 101;

std::deque<std::function<void()>>& Queue() {
    // Allocated once and never freed, so it stays usable even while static objects are being
    // destroyed.
    static auto* queue = new std::deque<std::function<void()>>;
    return *queue;
}

}  // namespace

void ServiceCallbacks::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::SetHook(
        EnginePhase::Input, "service-callbacks", [] { DeliverPending(); }, kDeliveryOrder);
}

void ServiceCallbacks::Post(std::function<void()> callback) {
    EnsureInstalled();
    if (callback) Queue().push_back(std::move(callback));
}

void ServiceCallbacks::DeliverPending() {
    auto& queue = Queue();
    size_t n = queue.size();
    // The count is taken beforehand, so callbacks that post cannot prolong this pass; the
    // emptiness test covers a callback that calls Clear.
    while (n-- > 0 && !queue.empty()) {
        // Moved out and popped before the call, so the callback may freely change the queue.
        auto callback = std::move(queue.front());
        queue.pop_front();
        callback();
    }
}

size_t ServiceCallbacks::pendingCount() {
    return Queue().size();
}

void ServiceCallbacks::Clear() {
    Queue().clear();
}

void ServiceCallbacks::AddTicker(const std::string& key, std::function<void()> tick) {
    EnsureInstalled();
    Engine::SetHook(EnginePhase::Input, "service-tick-" + key, std::move(tick), kTickOrder);
}

}  // namespace engine
