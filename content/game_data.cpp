#include "content/game_data.h"

namespace content {
namespace {

template <typename Table, typename Parse>
std::optional<Table> ReadTable(const std::filesystem::path& file, Parse parse, std::string& error) {
    DataErrors errors(file.string());
    std::optional<Table> table;
    if (auto text = ReadTextFile(file.string(), errors)) table = parse(*text, errors);
    if (errors.failed()) error = errors.message();
    return table;
}

}  // namespace

std::optional<GameData> LoadGameData(const std::filesystem::path& contentDir, std::string& error) {
    const auto dataDir = contentDir / "data";
    auto levels = ReadTable<LevelTable>(dataDir / "levels.json", ParseLevelTable, error);
    if (!levels) return std::nullopt;
    auto catalogue = ReadTable<CatalogueTable>(dataDir / "catalogue.json", ParseCatalogueTable, error);
    if (!catalogue) return std::nullopt;
    return GameData{std::move(*levels), std::move(*catalogue)};
}

}  // namespace content
