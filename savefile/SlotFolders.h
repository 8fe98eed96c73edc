// Where a list of saves looks: the save files of a folder, with how many
// backups each has beside it, and the folders of a game folder that hold
// saves. One pass over a folder's entries gives both, so that a folder of
// many saves and their backups lists in one read of the folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace savefile {

// Whether name ends in ".sav", in any case.
bool IsSaveFileName(const std::filesystem::path& name);

// A save file found in a folder.
struct SaveFileEntry
{
    std::filesystem::path Path;
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Modified{};
    // Its backups (Backups.h) that lie beside it as files.
    std::size_t Backups = 0;
};

// The regular files named *.sav in folder (a symbolic link is followed), in
// no particular order; none when folder cannot be read.
std::vector<SaveFileEntry> ListSaveFiles(const std::filesystem::path& folder);

// The folders of a game folder that hold saves: the game folder itself and
// the folders below it, down to as many levels as a save looks up for the
// game's tables, that hold a *.sav file; the tables' own folder is not
// looked in. Nearest first, then by name.
std::vector<std::filesystem::path> SaveFoldersOfGameFolder(const std::filesystem::path& gameFolder);

} // namespace savefile
