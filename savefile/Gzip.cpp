// The gzip member of a save: written with fixed header fields and one raw
// deflate stream; read with a hand-made header parser in front of zlib's raw
// inflate, checking the trailer's CRC-32 and length.
#include "Container.h"
#include "SaveErrors.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace savefile {
namespace {

constexpr int DataError = Z_DATA_ERROR;
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 9;

// zlib takes lengths as uInt; feed larger buffers in pieces.
constexpr std::size_t MaxChunk = UINT_MAX / 2;

std::uint32_t crcOf(const std::uint8_t* data, std::size_t size)
{
    uLong crc = crc32_z(0L, Z_NULL, 0);
    crc = crc32_z(crc, data, size);
    return static_cast<std::uint32_t>(crc);
}

class DeflateStream
{
public:
    DeflateStream()
    {
        const int rc = deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, RawWindowBits, MemoryLevel,
                                    Z_DEFAULT_STRATEGY);
        if (rc != Z_OK)
            throw CompressionError(rc);
    }
    ~DeflateStream() { deflateEnd(&m_stream); }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    z_stream* get() { return &m_stream; }

private:
    z_stream m_stream{};
};

class InflateStream
{
public:
    InflateStream()
    {
        const int rc = inflateInit2(&m_stream, RawWindowBits);
        if (rc != Z_OK)
            throw DecompressionError(rc);
    }
    ~InflateStream() { inflateEnd(&m_stream); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream* get() { return &m_stream; }

private:
    z_stream m_stream{};
};

Bytes compress(const Bytes& data)
{
    DeflateStream deflater;
    z_stream* zs = deflater.get();

    Bytes out{0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const std::size_t headerSize = out.size();
    // Room for the whole stream, so that the output is allocated once.
    out.resize(headerSize + deflateBound(zs, static_cast<uLong>(data.size())));

    std::size_t inPos = 0;
    std::size_t outPos = headerSize;
    for (;;) {
        const std::size_t inChunk = std::min(data.size() - inPos, MaxChunk);
        zs->next_in = const_cast<Bytef*>(data.data() + inPos);
        zs->avail_in = static_cast<uInt>(inChunk);
        const bool last = inPos + inChunk == data.size();
        if (out.size() - outPos < 64)
            out.resize(out.size() * 2);
        const std::size_t outChunk = std::min(out.size() - outPos, MaxChunk);
        zs->next_out = out.data() + outPos;
        zs->avail_out = static_cast<uInt>(outChunk);

        const int rc = deflate(zs, last ? Z_FINISH : Z_NO_FLUSH);
        if (rc < 0 && rc != Z_BUF_ERROR)
            throw CompressionError(rc);
        inPos += inChunk - zs->avail_in;
        outPos += outChunk - zs->avail_out;
        if (rc == Z_STREAM_END)
            break;
    }

    out.resize(outPos);
    appendU32(out, crcOf(data.data(), data.size()));
    appendU32(out, static_cast<std::uint32_t>(data.size()));
    return out;
}

// Offset of the deflate stream behind the member's header.
std::size_t skipHeader(const std::uint8_t* member, std::size_t size)
{
    if (size < 10)
        throw DecompressionError(DataError);
    const std::uint8_t flags = member[3];
    if (member[0] != 0x1F || member[1] != 0x8B || member[2] != 8 || (flags & 0xE0) != 0)
        throw DecompressionError(DataError);

    std::size_t pos = 10;
    if (flags & 0x04) { // FEXTRA
        if (size - pos < 2)
            throw DecompressionError(DataError);
        const std::size_t extraLength = member[pos] | (member[pos + 1] << 8);
        pos += 2;
        pos += std::min(extraLength, size - pos);
    }
    for (const std::uint8_t textFlag : {std::uint8_t{0x08}, std::uint8_t{0x10}}) { // FNAME, FCOMMENT
        if (flags & textFlag) {
            while (pos < size && member[pos] != 0)
                ++pos;
            if (pos < size)
                ++pos;
        }
    }
    if (flags & 0x02) // FHCRC, not verified
        pos += std::min<std::size_t>(2, size - pos);
    if (pos >= size)
        throw DecompressionError(DataError);
    return pos;
}

Bytes decompress(const std::uint8_t* member, std::size_t size)
{
    const std::size_t streamStart = skipHeader(member, size);

    InflateStream inflater;
    z_stream* zs = inflater.get();

    const std::size_t compressed = size - streamStart;
    Bytes out(std::min<std::size_t>(std::max<std::size_t>(compressed * 4, 64 * 1024), MaxBodySize));
    std::size_t inPos = streamStart;
    std::size_t outPos = 0;
    bool ended = false;
    for (;;) {
        if (outPos == out.size()) {
            if (out.size() >= MaxBodySize)
                throw DecompressionError(Z_MEM_ERROR);
            out.resize(std::min(out.size() * 2, MaxBodySize));
        }
        const std::size_t inChunk = std::min(size - inPos, MaxChunk);
        const std::size_t outChunk = std::min(out.size() - outPos, MaxChunk);
        zs->next_in = const_cast<Bytef*>(member + inPos);
        zs->avail_in = static_cast<uInt>(inChunk);
        zs->next_out = out.data() + outPos;
        zs->avail_out = static_cast<uInt>(outChunk);

        const int rc = inflate(zs, Z_NO_FLUSH);
        inPos += inChunk - zs->avail_in;
        outPos += outChunk - zs->avail_out;
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (rc == Z_NEED_DICT)
            throw DecompressionError(DataError);
        if (rc < 0 && rc != Z_BUF_ERROR)
            throw DecompressionError(rc);
        // No progress with output space left: the input is exhausted.
        if (zs->avail_out != 0 && inPos == size)
            break;
    }
    // A stream that never ended has no trailer behind it.
    if (!ended || size - inPos < 8)
        throw DecompressionError(DataError);

    out.resize(outPos);
    const std::uint8_t* trailer = member + inPos;
    if (readU32(trailer) != crcOf(out.data(), out.size()) ||
        readU32(trailer + 4) != static_cast<std::uint32_t>(out.size()))
        throw DecompressionError(DataError);
    return out;
}

} // namespace

Bytes GzipCompress(const Bytes& data)
{
    try {
        return compress(data);
    } catch (const std::bad_alloc&) {
        throw CompressionError(Z_MEM_ERROR);
    }
}

Bytes GzipDecompress(const std::uint8_t* member, std::size_t size)
{
    try {
        return decompress(member, size);
    } catch (const std::bad_alloc&) {
        throw DecompressionError(Z_MEM_ERROR);
    }
}

} // namespace savefile
