// Byte strings and little-endian access used throughout the save format code.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "the save records are copied as raw little-endian bytes");

namespace savefile {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t readU32(const std::uint8_t* p)
{
    std::uint32_t v;
    // memcpy lets p have any alignment; four bytes must be readable there.
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline std::int32_t readI32(const std::uint8_t* p)
{
    // The bits are kept as they are: FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(readU32(p));
}

inline void writeU32(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

inline void appendU32(Bytes& out, std::uint32_t v)
{
    // The old size is kept as an offset, because resize may move the buffer and a pointer taken
    // before it would dangle.
    const std::size_t at = out.size();
    out.resize(at + 4);
    writeU32(out.data() + at, v);
}

inline void appendBytes(Bytes& out, const void* data, std::size_t size)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    // data must not point into out itself, since insert may move the bytes it is still reading.
    out.insert(out.end(), p, p + size);
}

inline void appendBytes(Bytes& out, const std::string& text)
{
    appendBytes(out, text.data(), text.size());
}

} // namespace savefile
