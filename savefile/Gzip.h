// The gzip member that holds a save's body: written with fixed header fields
// by zlib, read back with a check of its trailer, by libdeflate where the
// build has it and by zlib's streaming inflate otherwise.
#pragma once

#include "Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace savefile {

// Largest body that is inflated. Real saves are a few MiB; anything above
// this is refused as "Insufficient memory" instead of exhausting the machine.
constexpr std::size_t MaxBodySize = 256u * 1024u * 1024u;

// The size of a gzip member's fixed header (magic, method, flags, time,
// extra flags, system).
constexpr std::size_t GzipFixedHeaderSize = 10;

// Whether the GzipFixedHeaderSize bytes at member begin a gzip member that
// the reader takes: the magic, the deflate method and no reserved flag.
bool IsGzipMemberStart(const std::uint8_t* member);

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
// Inflating a member into the front of the buffer that holds it, so that a
// load holds the body and a little more, never the file and the body at
// once. The member lies at the end of the buffer, with room in front of it
// for the body and a margin: the body is written behind the part of the
// member still to be read, at least the margin behind it.

// The room to leave in front of a member of memberSize bytes whose last four
// bytes are lastWord; none when it is not inflated in place (its stated size
// cannot be the body's, or this build inflates with zlib).
std::optional<std::size_t> InPlaceRoom(std::size_t memberSize, std::uint32_t lastWord);

enum class InPlaceOutcome
{
    Inflated, // the buffer holds exactly the body, checked against the trailer's CRC-32 and length
    NotTried, // the buffer lacks the room; it is as it was, for GzipDecompress
    Failed,   // the member did not inflate here and the buffer's bytes are spent: the member must be read
              // again, and GzipDecompress gives the verdict on it
};

// Inflates the member in buffer[memberStart, end) into the front of buffer.
InPlaceOutcome GzipDecompressInPlace(Bytes& buffer, std::size_t memberStart);

// Checks that a gzip member inflates to exactly the expected bytes, fed to it
// a piece at a time (zlib's streaming inflate, which checks the trailer's
// CRC-32 and length): only a small window of the output is held at any time,
// compared with the expected bytes and dropped.
class GzipMemberCheck
{
public:
    // Throws DecompressionError when zlib cannot start.
    explicit GzipMemberCheck(std::span<const std::uint8_t> expected);
    ~GzipMemberCheck();
    GzipMemberCheck(const GzipMemberCheck&) = delete;
    GzipMemberCheck& operator=(const GzipMemberCheck&) = delete;

    // Takes the next bytes of the member; false once it differs from the
    // expected bytes in any way, bytes after its trailer included.
    bool feed(std::span<const std::uint8_t> piece);
    // Whether the bytes taken are one whole member that inflates to exactly
    // the expected bytes, its trailer checked, with nothing after it.
    bool matches() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Whether GzipDecompress inflates with libdeflate in this build.
bool InflatesWithLibdeflate();
// The gzip CRC-32 of the bytes; with crc, that of the bytes before them
// (whose CRC-32 is crc) followed by these.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

} // namespace savefile
