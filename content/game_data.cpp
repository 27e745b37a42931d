/*
 * Reads the four json tables one after another and stops at the first that fails, so the error
 * text describes a single file. Each goes through ReadTable, which pairs a parser with its own
 * error collector.
 */
#include "content/game_data.h"

#include "content/settings_table.h"

namespace content {
namespace {

// The one way every data file is read: a missing file, bad json or a bad field all end as one message.
template <typename Table, typename Parse>
std::optional<Table> ReadTable(const std::filesystem::path& file, Parse parse, std::string& error) {
    DataErrors errors(file.string());
    std::optional<Table> table;
    if (auto text = ReadTextFile(file.string(), errors)) table = parse(*text, errors);
    if (errors.failed()) {
        error = errors.message();
        // A parser may return a table and still have recorded errors; dropping it keeps half-valid
        // data from getting through.
        table.reset();
    }
    return table;
}

}  // namespace

std::optional<GameData> LoadGameData(const std::filesystem::path& contentDir, std::string& error) {
    const auto dataDir = contentDir / "data";
    auto levels = ReadTable<LevelTable>(dataDir / "levels.json", ParseLevelTable, error);
    if (!levels) return std::nullopt;
    auto catalogue = ReadTable<CatalogueTable>(dataDir / "catalogue.json", ParseCatalogueTable, error);
    if (!catalogue) return std::nullopt;
    // The shop parser also takes the catalogue, so the catalogue has to be read first.
    auto shop = ReadTable<ShopTable>(
        dataDir / "shop.json",
        [&](const std::string& text, DataErrors& errors) { return ParseShopTable(text, *catalogue, errors); },
        error);
    if (!shop) return std::nullopt;
    auto settings = ReadTable<engine::ServiceSettings>(dataDir / "settings.json", ParseSettingsTable, error);
    if (!settings) return std::nullopt;
    return GameData{std::move(*levels), std::move(*catalogue), std::move(*shop), std::move(*settings)};
}

}  // namespace content
