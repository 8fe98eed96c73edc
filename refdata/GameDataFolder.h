// Where the reference tables are read from: a GameData folder that holds all
// three table files. The game keeps one in its own folder, beside its
// executable and above the folder of its saves; the editor looks beside
// itself, in the game folder chosen before, and near the save it loads.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace refdata {

// The name of the folder that holds the tables.
inline constexpr std::string_view GameDataFolderName = "GameData";

// The three table files that a GameData folder holds, in loading order.
inline constexpr std::array<std::string_view, 3> GameDataFiles = {"ItemInfo.dat", "MapInfo.dat", "SkillInfo.dat"};

// A file of this name in a GameData folder marks its tables as the demo's:
// invented, for the saves beside them only.
inline constexpr std::string_view DemoMarkerName = "Demo.txt";

// Whether the tables in folder are the demo's.
bool IsDemoGameData(const std::filesystem::path& folder);

// How many folders above the save's own folder are searched for GameData.
inline constexpr int SearchedParentFolders = 3;

// The names of the table files that folder does not hold as files, in
// loading order; all three when folder is no folder.
std::vector<std::string_view> MissingGameDataFiles(const std::filesystem::path& folder);

// Whether folder holds all three table files.
bool HasCompleteGameData(const std::filesystem::path& folder);

// The GameData folders where the tables of the save at savePath may be: in
// the save's own folder, then in each of the three folders above it, nearest
// first (fewer at the top of the file system). A relative savePath is taken
// from the current folder.
std::vector<std::filesystem::path> GameDataPlacesNear(const std::filesystem::path& savePath);

// The first of GameDataPlacesNear(savePath) that holds all three files.
std::optional<std::filesystem::path> FindGameDataNear(const std::filesystem::path& savePath);

// The tables of a game folder: its GameData when that is complete, else the
// folder itself when it holds the three files (a GameData folder chosen as
// the game folder); nothing otherwise.
std::optional<std::filesystem::path> GameDataOfGameFolder(const std::filesystem::path& gameFolder);

// Where a game folder's tables are looked for when naming what it lacks:
// its GameData when it has that folder, else the folder itself (a GameData
// folder, or one that holds the tables under another name). Where
// GameDataOfGameFolder finds nothing, the files that MissingGameDataFiles
// names there are the ones the folder lacks.
std::filesystem::path TablesPlaceOfGameFolder(const std::filesystem::path& gameFolder);

// The game folder that a tables folder belongs to, as it is remembered: the
// folder above a GameData, else the tables folder itself, so that
// GameDataOfGameFolder finds the same tables again.
std::filesystem::path GameFolderOf(const std::filesystem::path& gameDataFolder);

} // namespace refdata
