#pragma once
// Moves an unusable store file (and its -wal/-shm companions) aside so a fresh one can start in its place.
#include <filesystem>
#include <optional>

namespace engine {

// Renames `file` to `<file>.corrupt-<unix time>` (companions keep their suffix after that name) and returns
// the new name; empty, with an error logged, when there is no such file or a rename fails.
std::optional<std::filesystem::path> QuarantineStore(const std::filesystem::path& file);

}  // namespace engine
