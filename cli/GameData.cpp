// Where the program finds the reference tables: as the editor finds them,
// beside the executable, else near the save.
#include "cli/Cli.h"

#include "refdata/GameDataFolder.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace cli {

namespace {

// Gives an empty path when the system cannot name the executable, so callers must test for that
// before joining anything to it.
std::filesystem::path executableFolder()
{
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        // A name that fits is reported without its terminating null, so its length is below the
        // buffer's size. A length equal to the size means the name was cut: the buffer doubles,
        // from 260 to 520 characters, and the call is repeated.
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path();
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
#endif
}

} // namespace

std::vector<std::filesystem::path> EditorGameDataPlaces(const std::filesystem::path& savePath)
{
    std::vector<std::filesystem::path> places;
    const std::filesystem::path program = executableFolder();
    // An empty folder joined with the name would give a relative path, searched for in the current
    // directory.
    if (!program.empty())
        places.push_back(program / refdata::GameDataFolderName);
    for (const std::filesystem::path& place : refdata::GameDataPlacesNear(savePath))
        places.push_back(place);
    return places;
}

std::optional<std::filesystem::path> FindEditorGameData(const std::filesystem::path& savePath)
{
    for (const std::filesystem::path& place : EditorGameDataPlaces(savePath)) {
        if (refdata::HasCompleteGameData(place))
            return place;
    }
    return std::nullopt;
}

} // namespace cli
