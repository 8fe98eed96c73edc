#include "GameDataFolder.h"

#include <system_error>

namespace refdata {

std::filesystem::path FindGameDataFolder(const std::filesystem::path& executableFolder,
                                         const std::filesystem::path& installedFolder)
{
    const std::filesystem::path beside = executableFolder / "GameData";
    std::error_code error;
    if (std::filesystem::is_directory(beside, error))
        return beside;
    if (!installedFolder.empty()) {
        const std::filesystem::path installed = (executableFolder / installedFolder).lexically_normal();
        if (std::filesystem::is_directory(installed, error))
            return installed;
    }
    return beside;
}

} // namespace refdata
