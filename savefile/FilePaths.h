// Paths that the writing of saves and backups works out the same way on
// every platform: the folder a file lies in, and the file that a replace
// writes over. Internal to the format core.
#pragma once

#include <filesystem>

namespace savefile {

// The folder of path, "." for a bare file name: where its temporary files
// are made and whose entries its backups are looked for in.
inline std::filesystem::path folderOf(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The file that is replaced: the target of a symbolic link, so that the link
// itself stays in place.
inline std::filesystem::path replacedFile(const std::filesystem::path& target)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        std::filesystem::path resolved = std::filesystem::canonical(target, ec);
        if (!ec)
            return resolved;
    }
    return target;
}

} // namespace savefile
