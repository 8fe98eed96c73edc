// Backups of a save beside it: the copy of the file on disk that is made
// before the editor first replaces it, named after the save and the local
// time, "<file name>.<yyyyMMdd-HHmmss>.bak", with "-2", "-3", ... before
// ".bak" for further backups of the same second. Only the newest few of a
// save's backups are kept.
#pragma once

#include "Bytes.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace savefile {

// How many backups of one save are kept.
constexpr std::size_t KeptBackups = 5;

// A local date and time to the second, as the backup's name shows it.
struct BackupTime
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// The local time of when by the C library's clock: what the command line
// names its backups by.
BackupTime LocalBackupTime(std::time_t when);

// Where a backup lies among the backups of its save: its time as
// "yyyyMMdd-HHmmss" and its number within that second (1 for the name
// without a number). Later times and higher numbers are newer.
struct BackupKey
{
    std::string Stamp;
    unsigned long Number = 1;

    auto operator<=>(const BackupKey&) const = default;
};

// The backup of the save at savePath with this time and number.
std::filesystem::path BackupPath(const std::filesystem::path& savePath, const BackupTime& time,
                                 unsigned long number = 1);

// The key of a file name that is a backup name of the save named saveName,
// or none for any other name (another save's backups and the thumbnail
// among them).
std::optional<BackupKey> ParseBackupName(const std::filesystem::path& saveName,
                                         const std::filesystem::path& fileName);

// One backup of a save found beside it.
struct BackupFile
{
    BackupKey Key;
    std::filesystem::path Path;
    std::uintmax_t Size = 0; // in bytes; 0 when it could not be found out
};

// The regular files among the backups of the save at savePath, newest first.
std::vector<BackupFile> ListBackups(const std::filesystem::path& savePath);

// The local time that a backup's name gives.
BackupTime TimeOfBackup(const BackupKey& key);

// When a backup was made, as the player reads it: "yyyy-MM-dd HH:mm:ss",
// followed by " (n)" for a further backup of the same second.
std::string BackupTimeText(const BackupKey& key);

enum class BackupStatus
{
    Made,
    CannotReadSave, // the save on disk could not be read
    NameTaken,      // a folder or something else that is no file has the backup's name
    CannotCreate,   // the file system refused to create the backup
    WriteRefused,   // the disk did not take all bytes of the backup
    CopyDiffers,    // the written backup did not read back equal to the save
};

struct BackupResult
{
    BackupStatus Status = BackupStatus::Made;
    std::filesystem::path Path; // the backup, or the name it was to have
};

// Writes saveBytes, the save's bytes as they are on disk, as a new backup of
// the save at savePath: through a temporary file, flushed, read back and
// compared before it gets its name, which sorts after every backup of the
// same second that exists already. No existing file is ever replaced.
BackupResult MakeBackup(const std::filesystem::path& savePath, std::span<const std::uint8_t> saveBytes,
                        const BackupTime& time);

// Removes the save's backups but the KeptBackups newest; keep, when given,
// counts as the newest whatever its name (the backup just made, even when
// the clock has gone back). Only files with the save's own backup names are
// removed; anything that cannot be removed stays.
void PruneBackups(const std::filesystem::path& savePath, const std::filesystem::path& keep = {});

} // namespace savefile
