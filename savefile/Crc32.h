// CRC-32 of the gzip trailer (the polynomial and bit order of zlib's crc32),
// computed with the processor's carry-less multiply where it has one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace savefile {

// Continues crc (0 for the first piece) over size bytes, exactly as zlib's
// crc32_z(crc, data, size) does.
std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

} // namespace savefile
