// What a save file on disk looked like when the editor last read or wrote
// it, so that a change by another program (the game saving into the same
// slot) is noticed before the editor writes over it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "WholeFile.h"

namespace savefile {

struct FileFingerprint
{
    std::uint64_t Size = 0;
    // The file system's modification time, in its own ticks.
    std::int64_t ModifiedTime = 0;
    // The gzip CRC-32 of the file's bytes.
    std::uint32_t Crc = 0;

    bool operator==(const FileFingerprint&) const = default;
};

// The fingerprint of a file with these bytes and this modification time.
FileFingerprint FingerprintOf(const std::uint8_t* bytes, std::size_t size,
                              std::filesystem::file_time_type modified);

// The fingerprint of the file at path as it is now, read a block at a time
// rather than held whole; Status says why there is none.
struct FileOnDisk
{
    ReadStatus Status;
    FileFingerprint Fingerprint;
};
FileOnDisk FingerprintOfFile(const std::filesystem::path& path);

} // namespace savefile
