// Listing the saves of a folder and the save folders of a game folder.
#include "SlotFolders.h"
#include "Backups.h"

#include "refdata/GameDataFolder.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace savefile {

namespace fs = std::filesystem;

namespace {

// Whether name ends in suffix, a lower-case ASCII text, in any case.
bool endsWithNoCase(const fs::path& name, std::string_view suffix)
{
    // The native text is made of wchar_t on Windows and char on POSIX, so the suffix's characters
    // are cast to the path's own type before they are compared.
    const fs::path::string_type& text = name.native();
    if (text.size() < suffix.size())
        return false;
    const std::size_t at = text.size() - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        auto c = text[at + i];
        // Only A to Z are folded, and only on the name's side: a capital letter in suffix would
        // never match.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<fs::path::value_type>(c - 'A' + 'a');
        if (c != static_cast<fs::path::value_type>(suffix[i]))
            return false;
    }
    return true;
}

// The save that a backup's file name names, or an empty name: the part before
// the dot that starts its time, checked by the backups' own rule.
fs::path backedUpSave(const fs::path& name)
{
    const fs::path::string_type& text = name.native();
    constexpr std::size_t BakSize = 4; // ".bak"
    if (text.size() <= BakSize)
        return {};
    // The search starts just before ".bak", so its own dot is not found. In "x.sav.T.bak" (11
    // characters) it starts at index 6 and finds the dot at 5, which leaves "x.sav" for
    // ParseBackupName to judge.
    const std::size_t dot = text.rfind(fs::path::value_type('.'), text.size() - BakSize - 1);
    if (dot == fs::path::string_type::npos || dot == 0)
        return {};
    fs::path save(text.substr(0, dot));
    return ParseBackupName(save, name) ? save : fs::path();
}

} // namespace

bool IsSaveFileName(const fs::path& name)
{
    return endsWithNoCase(name, ".sav");
}

std::vector<SaveFileEntry> ListSaveFiles(const fs::path& folder)
{
    std::vector<SaveFileEntry> saves;
    // Counted by save name during the walk and joined to the saves afterwards: a folder's entries
    // come in no set order, so a backup may be met before its save.
    std::map<fs::path, std::size_t> backups;
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return saves;
    for (; entries != fs::directory_iterator(); entries.increment(ec)) {
        if (ec)
            break;
        const fs::directory_entry& entry = *entries;
        const fs::path name = entry.path().filename();
        std::error_code fileError;
        // An entry whose type cannot be read counts as not regular and is skipped, as is a folder
        // named like a save or a backup.
        if (!entry.is_regular_file(fileError))
            continue;
        if (endsWithNoCase(name, ".bak")) {
            if (fs::path save = backedUpSave(name); !save.empty())
                ++backups[save];
            continue;
        }
        if (!IsSaveFileName(name))
            continue;
        SaveFileEntry save;
        save.Path = entry.path();
        save.Size = entry.file_size(fileError);
        save.Modified = entry.last_write_time(fileError);
        saves.push_back(std::move(save));
    }
    // A backup whose save is no longer in the folder matches nothing here and so appears nowhere.
    for (SaveFileEntry& save : saves) {
        const auto found = backups.find(save.Path.filename());
        save.Backups = found == backups.end() ? 0 : found->second;
    }
    return saves;
}

// Walks breadth first, one level of folders at a time, which is what puts the nearest folders
// first in the result.
std::vector<fs::path> SaveFoldersOfGameFolder(const fs::path& gameFolder)
{
    std::vector<fs::path> found;
    std::vector<fs::path> level{gameFolder};
    // Depth 0 is the game folder itself, so SearchedParentFolders levels below it are looked in
    // too. The limit also ends the walk when a folder link leads back up, since is_directory
    // follows links.
    for (int depth = 0; depth <= refdata::SearchedParentFolders && !level.empty(); ++depth) {
        std::vector<fs::path> below;
        for (const fs::path& folder : level) {
            std::error_code ec;
            fs::directory_iterator entries(folder, ec);
            if (ec)
                continue;
            bool holdsSave = false;
            for (; entries != fs::directory_iterator(); entries.increment(ec)) {
                if (ec)
                    break;
                const fs::directory_entry& entry = *entries;
                std::error_code typeError;
                if (entry.is_directory(typeError)) {
                    if (entry.path().filename() != fs::path(refdata::GameDataFolderName))
                        below.push_back(entry.path());
                } else if (!holdsSave && IsSaveFileName(entry.path().filename()) &&
                           entry.is_regular_file(typeError)) {
                    // The walk goes on after the first save, because the remaining entries may
                    // still be folders for the next level.
                    holdsSave = true;
                }
            }
            if (holdsSave)
                found.push_back(folder);
        }
        // Sorted across all parents of the level, so the result does not depend on the order in
        // which the file system lists entries.
        std::sort(below.begin(), below.end());
        level = std::move(below);
    }
    return found;
}

} // namespace savefile
