// Where the program finds the reference tables: as the editor finds them,
// from the folder of the executable.
#include "cli/Cli.h"

#include "refdata/GameDataFolder.h"

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace cli {

namespace {

std::filesystem::path executableFolder()
{
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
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

std::filesystem::path FindEditorGameData()
{
    return refdata::FindGameDataFolder(executableFolder(), PathFromUtf8(TAMSORIL_INSTALLED_GAMEDATA));
}

} // namespace cli
