// Arbitrary bytes as the preferences file: the store opens (or sets the file aside and starts afresh),
// reads every kind of value under the game's keys and writes one, never crashing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/debug.h"
#include "engine/prefs/prefs.h"

namespace {

const std::filesystem::path& Directory() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("arena-prefs-fuzz-" + std::to_string(::getpid()));
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetEchoToStderr(false);
    engine::Debug::ClearLines();
    std::filesystem::remove_all(Directory());
    std::filesystem::create_directories(Directory());
    std::ofstream(Directory() / "prefs.sqlite", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Prefs::Open(Directory());
    for (const char* key : {"VIRTUAL_CURRENCY", "LEVELS_KEY", "LEVEL_NO_KEY", "GENERATION_KEY", "torso1",
                            "isSound", "FirstTime", "", "k"}) {
        engine::Prefs::HasKey(key);
        engine::Prefs::GetInt(key, 7);
        engine::Prefs::GetFloat(key, 0.5f);
        engine::Prefs::GetString(key, "d");
    }
    engine::Prefs::SetInt("VIRTUAL_CURRENCY", engine::Prefs::GetInt("VIRTUAL_CURRENCY") + 1);
    engine::Prefs::Close();
    std::filesystem::remove_all(Directory());
    return 0;
}
