// Where the reference tables are read from: the GameData folder beside the
// executable, as the game keeps it, or else the one that an installed copy
// of the program brings along.
#pragma once

#include <filesystem>

namespace refdata {

// executableFolder/GameData when that is a folder; else installedFolder when
// that is one; else executableFolder/GameData, whose missing tables are then
// reported by name. A relative installedFolder is taken from
// executableFolder, so that an installed tree can be moved as a whole.
std::filesystem::path FindGameDataFolder(const std::filesystem::path& executableFolder,
                                         const std::filesystem::path& installedFolder);

} // namespace refdata
