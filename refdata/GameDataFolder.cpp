#include "GameDataFolder.h"

#include <system_error>

namespace refdata {

namespace fs = std::filesystem;

std::vector<std::string_view> MissingGameDataFiles(const fs::path& folder)
{
    std::vector<std::string_view> missing;
    for (const std::string_view name : GameDataFiles) {
        std::error_code error;
        // A folder or anything else by that name is no table file.
        if (folder.empty() || !fs::is_regular_file(folder / fs::path(name), error))
            missing.push_back(name);
    }
    return missing;
}

bool HasCompleteGameData(const fs::path& folder)
{
    return MissingGameDataFiles(folder).empty();
}

bool IsDemoGameData(const fs::path& folder)
{
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(folder / fs::path(DemoMarkerName), error);
}

std::vector<fs::path> GameDataPlacesNear(const fs::path& savePath)
{
    std::error_code error;
    fs::path folder = fs::absolute(savePath, error);
    if (error)
        folder = savePath;
    folder = folder.lexically_normal().parent_path();
    std::vector<fs::path> places;
    for (int level = 0; level <= SearchedParentFolders && !folder.empty(); ++level) {
        places.push_back(folder / GameDataFolderName);
        const fs::path parent = folder.parent_path();
        // The top of the file system is its own parent.
        if (parent == folder)
            break;
        folder = parent;
    }
    return places;
}

std::optional<fs::path> FindGameDataNear(const fs::path& savePath)
{
    for (const fs::path& place : GameDataPlacesNear(savePath)) {
        if (HasCompleteGameData(place))
            return place;
    }
    return std::nullopt;
}

std::optional<fs::path> GameDataOfGameFolder(const fs::path& gameFolder)
{
    if (gameFolder.empty())
        return std::nullopt;
    const fs::path inside = gameFolder / GameDataFolderName;
    if (HasCompleteGameData(inside))
        return inside;
    if (HasCompleteGameData(gameFolder))
        return gameFolder;
    return std::nullopt;
}

fs::path TablesPlaceOfGameFolder(const fs::path& gameFolder)
{
    const fs::path inside = gameFolder / GameDataFolderName;
    std::error_code error;
    return fs::is_directory(inside, error) ? inside : gameFolder;
}

fs::path GameFolderOf(const fs::path& gameDataFolder)
{
    const fs::path folder = gameDataFolder.lexically_normal();
    // "game/GameData/" has an empty last part.
    const fs::path named = folder.has_filename() ? folder : folder.parent_path();
    // Tables in a folder of another name stand for their game folder
    // themselves: GameDataOfGameFolder takes them from there.
    return named.filename() == GameDataFolderName ? named.parent_path() : named;
}

} // namespace refdata
