#include "engine/core/component_cast.h"

#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail {

CastSlot* NewCastSlots() {
    // Kept for the life of the process (only the main thread asks in practice), so no thread-exit hook.
    static std::mutex lock;
    static std::vector<std::unique_ptr<CastSlot[]>>* tables = new std::vector<std::unique_ptr<CastSlot[]>>;
    auto table = std::make_unique<CastSlot[]>(size_t{1} << kCastSlotBits);
    for (size_t i = 0; i < (size_t{1} << kCastSlotBits); ++i) table[i] = {nullptr, kNoCast};
    std::lock_guard guard(lock);
    tables->push_back(std::move(table));
    return tables->back().get();
}

}  // namespace engine::detail
