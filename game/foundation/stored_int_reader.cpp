#include "game/foundation/stored_int_reader.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/prefs/prefs.h"

namespace game {

int StoredIntReader::Read(std::string_view key, int absent, int minimum) {
    const std::string name(key);
    const engine::Prefs::Kind kind = engine::Prefs::KindOf(key);
    if (kind == engine::Prefs::Kind::None) {
        reported_.erase(name);
        return absent;
    }
    const int sane = std::max(absent, minimum);
    std::string bad;
    int value = sane;
    if (kind != engine::Prefs::Kind::Int) {
        bad = engine::Prefs::Describe(key) + ", not an int";
    } else {
        // A malformed int (text, out of range) reads the default and is reported by the store itself.
        value = engine::Prefs::GetInt(key, sane);
        if (value < minimum) bad = "the int " + std::to_string(value) + ", below " + std::to_string(minimum);
    }
    if (bad.empty()) {
        reported_.erase(name);
        return value;
    }
    // Reads run every frame: say it once per bad value, not once per read.
    if (auto [it, fresh] = reported_.try_emplace(name, bad); fresh || it->second != bad) {
        it->second = bad;
        engine::Debug::LogErrorf("{}: the stored \"{}\" holds {}; reading {} until the game writes it",
                                 owner_, name, bad, sane);
    }
    return sane;
}

}  // namespace game
