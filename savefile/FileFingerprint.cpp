// The fingerprint of a save file's bytes, from memory or from the file.
#include "FileFingerprint.h"
#include "Gzip.h"

namespace savefile {

FileFingerprint FingerprintOf(const std::uint8_t* bytes, std::size_t size,
                              std::filesystem::file_time_type modified)
{
    FileFingerprint fingerprint;
    fingerprint.Size = size;
    fingerprint.ModifiedTime = static_cast<std::int64_t>(modified.time_since_epoch().count());
    fingerprint.Crc = Crc32(bytes, size);
    return fingerprint;
}

FileOnDisk FingerprintOfFile(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    FileOnDisk file{ReadStatus::NotFound, {}};
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return file;
    file.Status = ReadStatus::CannotOpen;
    if (ec || status.type() != fs::file_type::regular)
        return file;
    // Taken before the bytes are read, as ReadWholeFile does: a change
    // while they are read then shows as a changed file later.
    const fs::file_time_type modified = fs::last_write_time(path, ec);
    if (ec)
        return file;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    const bool read = ReadFileInBlocks(path, [&](std::span<const std::uint8_t> block) {
        crc = Crc32(block.data(), block.size(), crc);
        size += block.size();
        return true;
    });
    if (!read) {
        file.Status = ReadStatus::ReadFailed;
        return file;
    }
    file.Status = ReadStatus::Read;
    file.Fingerprint = FingerprintOf(nullptr, 0, modified);
    file.Fingerprint.Size = size;
    file.Fingerprint.Crc = crc;
    return file;
}

} // namespace savefile
