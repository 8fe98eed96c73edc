// Naming, writing and pruning the backups of a save.
#include "Backups.h"
#include "FilePaths.h"
#include "FileReplace.h"
#include "WholeFile.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace savefile {

BackupTime LocalBackupTime(std::time_t when)
{
    std::tm local{};
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order: the result first here, the
    // time first in localtime_r.
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
namespace {

namespace fs = std::filesystem;
using NativeString = fs::path::string_type;
using NativeChar = fs::path::value_type;

NativeString widen(const std::string& ascii)
{
    // Copies char by char without any conversion, which is right only for ASCII such as the
    // digits, dots and hyphens of the tail.
    return NativeString(ascii.begin(), ascii.end());
}

std::string stampOf(const BackupTime& time)
{
    char stamp[32];
    // Zero padding keeps each field at a fixed width, so that comparing stamps as text orders them
    // by time and ParseBackupName finds each field at its place.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.Year, time.Month, time.Day,
                  time.Hour, time.Minute, time.Second);
    return stamp;
}

fs::path backupName(const fs::path& saveName, const std::string& stamp, unsigned long number)
{
    std::string tail = ".";
    tail += stamp;
    // Number 1 is left out of the name; ParseBackupName refuses "-1" in turn, so a key has just
    // one spelling.
    if (number > 1) {
        tail += '-';
        tail += std::to_string(number);
    }
    tail += ".bak";
    return fs::path(saveName.native() + widen(tail));
}

bool isDigit(NativeChar c)
{
    return c >= NativeChar('0') && c <= NativeChar('9');
}

bool isFile(const fs::file_status& status)
{
    return status.type() == fs::file_type::regular || status.type() == fs::file_type::symlink;
}

} // namespace

std::vector<BackupFile> ListBackups(const fs::path& savePath)
{
    std::vector<BackupFile> backups;
    const fs::path saveName = savePath.filename();
    std::error_code ec;
    // The error_code forms do not throw on a file system error: a folder that cannot be opened
    // gives an empty list, and a failure midway ends the list with what was found so far.
    for (fs::directory_iterator it(folderOf(savePath), ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<BackupKey> key = ParseBackupName(saveName, it->path().filename());
        std::error_code statusError;
        // symlink_status does not follow links, so a link with a backup's name is not listed and
        // PruneBackups will not remove it. An entry whose status cannot be read is skipped as
        // well.
        if (!key || it->symlink_status(statusError).type() != fs::file_type::regular)
            continue;
        std::error_code sizeError;
        const std::uintmax_t size = it->file_size(sizeError);
        backups.push_back({*key, it->path(), sizeError ? 0 : size});
    }
    // The operands are swapped to put the newest first, by Stamp and then by Number; PruneBackups
    // relies on this order.
    std::sort(backups.begin(), backups.end(), [](const BackupFile& a, const BackupFile& b) { return b.Key < a.Key; });
    return backups;
}

BackupTime TimeOfBackup(const BackupKey& key)
{
    BackupTime time;
    // The fixed positions below need all 15 characters; a key of another length gives a time of
    // zeros.
    if (key.Stamp.size() != 15)
        return time;
    // Reads digits from a fixed place: in "20240131-093005", number(4, 2) gives 1 and number(9, 2)
    // gives 9, the hyphen at index 8 being passed over.
    const auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i)
            value = value * 10 + (key.Stamp[i] - '0');
        return value;
    };
    time.Year = number(0, 4);
    time.Month = number(4, 2);
    time.Day = number(6, 2);
    time.Hour = number(9, 2);
    time.Minute = number(11, 2);
    time.Second = number(13, 2);
    return time;
}

std::string BackupTimeText(const BackupKey& key)
{
    const BackupTime time = TimeOfBackup(key);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.Year, time.Month, time.Day, time.Hour,
                  time.Minute, time.Second);
    std::string shown = text;
    if (key.Number > 1)
        shown += " (" + std::to_string(key.Number) + ")";
    return shown;
}

fs::path BackupPath(const fs::path& savePath, const BackupTime& time, unsigned long number)
{
    return savePath.parent_path() / backupName(savePath.filename(), stampOf(time), number);
}

std::optional<BackupKey> ParseBackupName(const fs::path& saveName, const fs::path& fileName)
{
    const NativeString& name = fileName.native();
    const NativeString prefix = saveName.native() + NativeChar('.');
    const NativeString suffix = widen(".bak");
    constexpr std::size_t StampSize = 15; // yyyyMMdd-HHmmss
    // The length is tested first, so that prefix and suffix cannot overlap and rest holds at least
    // the 15 characters of a stamp.
    if (saveName.empty() || name.size() < prefix.size() + StampSize + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const NativeString rest = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    BackupKey key;
    for (std::size_t i = 0; i < StampSize; ++i) {
        const bool wanted = i == 8 ? rest[i] == NativeChar('-') : isDigit(rest[i]);
        if (!wanted)
            return std::nullopt;
        key.Stamp += static_cast<char>(rest[i]);
    }
    // Past this return rest has at least 16 characters, so the substr that starts after the hyphen
    // stays within it.
    if (rest.size() == StampSize)
        return key;
    // "-<number>", from 2 on, without leading zeros.
    const NativeString number = rest.substr(StampSize + 1);
    // Nine digits at most keep the value within a 32-bit unsigned long, and match MaxNumber in
    // MakeBackup.
    if (rest[StampSize] != NativeChar('-') || number.empty() || number.size() > 9 ||
        number[0] == NativeChar('0') || !std::all_of(number.begin(), number.end(), isDigit))
        return std::nullopt;
    key.Number = 0;
    for (const NativeChar c : number)
        key.Number = key.Number * 10 + static_cast<unsigned long>(c - NativeChar('0'));
    if (key.Number < 2)
        return std::nullopt;
    return key;
}

BackupResult MakeBackup(const fs::path& savePath, std::span<const std::uint8_t> saveBytes,
                        const BackupTime& time)
{
    const std::string stamp = stampOf(time);
    // After the highest number of this second, so that the new backup sorts
    // as the newest even when an older one of the same second has been
    // pruned.
    unsigned long number = 1;
    // If "-2" and "-3" of this second are left and the first was pruned, number starts at 4, not
    // at the free 1.
    for (const BackupFile& backup : ListBackups(savePath)) {
        if (backup.Key.Stamp == stamp)
            number = std::max(number, backup.Key.Number + 1);
    }
    // The check handed to PlaceNewFile: it compares the file as written with the bytes of the
    // save.
    const auto sameAsSave = [&](const fs::path& written) { return FileHoldsExactly(written, saveBytes); };
    constexpr unsigned long MaxNumber = 999999999;
    for (; number <= MaxNumber; ++number) {
        const fs::path path = savePath.parent_path() / backupName(savePath.filename(), stamp, number);
        std::error_code ec;
        // The link itself is looked at, so one whose target is gone still counts as a taken name.
        const fs::file_status status = fs::symlink_status(path, ec);
        if (fs::exists(status)) {
            // An older backup is never replaced: the next number is tried. A
            // folder or anything else of the name is no backup of ours and is
            // not stepped round.
            if (isFile(status))
                continue;
            return {BackupStatus::NameTaken, path};
        }
        // A continue inside this switch belongs to the for loop and moves on to the next number;
        // the other outcomes end the call with the path that was tried.
        switch (PlaceNewFile(path, saveBytes, sameAsSave)) {
        case PlaceOutcome::Placed:
            return {BackupStatus::Made, path};
        case PlaceOutcome::NameTaken:
            continue; // taken since it was looked at
        case PlaceOutcome::CannotCreate:
            return {BackupStatus::CannotCreate, path};
        case PlaceOutcome::WriteRefused:
            return {BackupStatus::WriteRefused, path};
        case PlaceOutcome::CheckFailed:
            return {BackupStatus::CopyDiffers, path};
        }
    }
    // Reached only when the numbers have run out; the path reported is then the one without a
    // number.
    return {BackupStatus::CannotCreate, BackupPath(savePath, time)};
}

void PruneBackups(const fs::path& savePath, const fs::path& keep)
{
    std::vector<BackupFile> backups = ListBackups(savePath);
    std::size_t kept = KeptBackups;
    if (!keep.empty()) {
        // Only file names are compared, so keep may spell the folder differently from savePath.
        const auto it = std::find_if(backups.begin(), backups.end(),
                                     [&](const BackupFile& b) { return b.Path.filename() == keep.filename(); });
        // keep leaves the list of candidates and uses up one place: with KeptBackups at 5, the
        // four newest others stay beside it. When it is not in the list, the five newest stay.
        if (it != backups.end()) {
            backups.erase(it);
            --kept;
        }
    }
    if (backups.size() <= kept)
        return;
    // With the newest first, everything from index kept on is older than what stays.
    for (std::size_t i = kept; i < backups.size(); ++i) {
        std::error_code ec;
        // The error is dropped on purpose, so one file that cannot be removed does not stop the
        // rest.
        fs::remove(backups[i].Path, ec);
    }
}

} // namespace savefile
