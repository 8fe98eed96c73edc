// The fingerprint of a save file's bytes.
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

} // namespace savefile
