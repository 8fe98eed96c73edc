// The gzip member that holds a save's body: written with fixed header fields
// by zlib, read back with a check of its trailer, by libdeflate where the
// build has it and by zlib's streaming inflate otherwise.
#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>

namespace savefile {

// Largest body that is inflated. Real saves are a few MiB; anything above
// this is refused as "Insufficient memory" instead of exhausting the machine.
constexpr std::size_t MaxBodySize = 256u * 1024u * 1024u;

// One gzip member of the data (deflate level -1, raw window 2^15, memory
// level 9, no name, no time). Throws CompressionError.
Bytes GzipCompress(const Bytes& data);
// The same member appended to out, so that a file's bytes are built in one
// buffer.
void GzipCompressAppend(const Bytes& data, Bytes& out);
// The decompressed bytes of the gzip member at the start of member; bytes
// after its trailer are ignored. Throws DecompressionError.
Bytes GzipDecompress(const std::uint8_t* member, std::size_t size);
inline Bytes GzipDecompress(const Bytes& member)
{
    return GzipDecompress(member.data(), member.size());
}
// The same reader on zlib's streaming inflate: what GzipDecompress runs in a
// build without libdeflate, and the reference that it is checked against.
Bytes GzipDecompressWithZlib(const std::uint8_t* member, std::size_t size);
inline Bytes GzipDecompressWithZlib(const Bytes& member)
{
    return GzipDecompressWithZlib(member.data(), member.size());
}
// Whether GzipDecompress inflates with libdeflate in this build.
bool InflatesWithLibdeflate();
// The gzip CRC-32 of the bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);

} // namespace savefile
