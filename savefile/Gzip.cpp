// The gzip member of a save: written with fixed header fields and one raw
// deflate stream; read with a hand-made header parser in front of zlib's raw
// inflate, checking the trailer's CRC-32 and length.
#include "Container.h"
#include "SaveErrors.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <istream>
#include <new>

namespace savefile {
namespace {

// zlib's CRC-32 of the gzip trailer, continued over size bytes.
std::uint32_t crcOf(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

constexpr int DataError = Z_DATA_ERROR;
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 9;

// zlib takes lengths as uInt; feed larger buffers in pieces.
constexpr std::size_t MaxChunk = UINT_MAX / 2;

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

// Output is produced into the part of the buffer that zlib is about to fill,
// a chunk at a time: the buffer is reserved for the whole result but only
// the pages that receive bytes are ever touched, and each chunk is still in
// the cache when it is checked.
constexpr std::size_t OutputChunk = 1024 * 1024;
constexpr std::size_t TrailerSize = 8;

// Opens the next chunk of out for zlib to fill and returns its size: up to
// OutputChunk bytes, inside the reserved capacity less keep bytes while there
// is room there, and never past limit. A full buffer grows by a chunk.
std::size_t openChunk(Bytes& out, std::size_t keep, std::size_t limit)
{
    const std::size_t at = out.size();
    const std::size_t usable = out.capacity() > keep ? out.capacity() - keep : 0;
    const std::size_t chunk =
        std::min(usable > at ? std::min(usable - at, OutputChunk) : OutputChunk, limit - at);
    out.resize(at + chunk);
    return chunk;
}

void compressAppend(const Bytes& data, Bytes& out)
{
    DeflateStream deflater;
    z_stream* zs = deflater.get();

    constexpr std::uint8_t header[] = {0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    out.reserve(out.size() + sizeof header + deflateBound(zs, static_cast<uLong>(data.size())) + TrailerSize);
    out.insert(out.end(), std::begin(header), std::end(header));
    std::size_t inPos = 0;
    for (;;) {
        const std::size_t inChunk = std::min(data.size() - inPos, MaxChunk);
        zs->next_in = const_cast<Bytef*>(data.data() + inPos);
        zs->avail_in = static_cast<uInt>(inChunk);
        const bool last = inPos + inChunk == data.size();
        const std::size_t outPos = out.size();
        const std::size_t outChunk = openChunk(out, TrailerSize, SIZE_MAX);
        zs->next_out = out.data() + outPos;
        zs->avail_out = static_cast<uInt>(outChunk);

        const int rc = deflate(zs, last ? Z_FINISH : Z_NO_FLUSH);
        out.resize(outPos + outChunk - zs->avail_out);
        if (rc < 0 && rc != Z_BUF_ERROR)
            throw CompressionError(rc);
        inPos += inChunk - zs->avail_in;
        if (rc == Z_STREAM_END)
            break;
    }

    appendU32(out, crcOf(0, data.data(), data.size()));
    appendU32(out, static_cast<std::uint32_t>(data.size()));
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

// Where the inflate takes the member's bytes from: all of them in memory, or
// a stream read a piece at a time.
class MemberInput
{
public:
    virtual ~MemberInput() = default;
    const std::uint8_t* data() const { return m_data; }
    std::size_t available() const { return m_available; }
    void consume(std::size_t n)
    {
        m_data += n;
        m_available -= n;
    }
    // True when no bytes follow the available ones.
    virtual bool complete() const = 0;
    // Makes at least want bytes available, or all that are left.
    virtual void fill(std::size_t want) = 0;

protected:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_available = 0;
};

class MemoryInput final : public MemberInput
{
public:
    MemoryInput(const std::uint8_t* member, std::size_t size)
    {
        m_data = member;
        m_available = size;
    }
    bool complete() const override { return true; }
    void fill(std::size_t) override {}
};

// Reads the next size bytes of a stream into a buffer of its own, a piece at
// a time, so that the compressed member never has to be in memory whole.
// A stream that ends early raises StreamReadError, as reading it whole
// would have.
class StreamInput final : public MemberInput
{
public:
    static constexpr std::size_t Piece = 1024 * 1024;

    StreamInput(std::istream& in, std::size_t size) : m_in(in), m_left(size) {}
    bool complete() const override { return m_left == 0; }
    void fill(std::size_t want) override
    {
        want = std::min(want, m_available + m_left);
        if (m_available >= want)
            return;
        // The unread bytes move to the front of the buffer, the rest of it
        // is filled.
        const std::size_t needed = std::max(want, Piece);
        if (m_buffer.size() < needed) {
            Bytes larger(needed);
            if (m_available != 0)
                std::memcpy(larger.data(), m_data, m_available);
            m_buffer = std::move(larger);
        } else if (m_available != 0) {
            std::memmove(m_buffer.data(), m_data, m_available);
        }
        m_data = m_buffer.data();
        while (m_available < want && m_left != 0) {
            const std::size_t n = std::min(m_left, m_buffer.size() - m_available);
            m_in.read(reinterpret_cast<char*>(m_buffer.data() + m_available),
                      static_cast<std::streamsize>(n));
            if (static_cast<std::size_t>(m_in.gcount()) != n)
                throw StreamReadError();
            m_available += n;
            m_left -= n;
        }
    }
    // Reads what is left past the member, only to see that it is all there.
    void drain()
    {
        while (m_left != 0) {
            m_available = 0;
            fill(std::min(m_left, Piece));
        }
    }

private:
    std::istream& m_in;
    std::size_t m_left;
    Bytes m_buffer;
};

// The header of a member, read from the first bytes available. A header
// that does not end inside them is read again once all the bytes are in.
constexpr std::size_t HeaderWindow = 64 * 1024;

std::size_t readHeader(MemberInput& input)
{
    input.fill(HeaderWindow);
    if (!input.complete()) {
        try {
            // Parsed on a part of the member, a header that ends inside that
            // part ends in the same place as on the whole member.
            return skipHeader(input.data(), input.available());
        } catch (const DecompressionError&) {
            input.fill(SIZE_MAX);
        }
    }
    return skipHeader(input.data(), input.available());
}

// Room for the body: the trailer's ISIZE when the member ends the data (as it
// does in a save without trailing bytes) and is plausible for this stream
// (deflate neither doubles data nor shrinks it more than 1032 times), else an
// estimate from the compressed size. Either is only reserved, so a wrong
// guess costs growth, not memory. One byte more leaves the inflate room to
// report the end of the stream without growing a full buffer.
std::size_t expectedBodySize(std::uint32_t lastWord, std::size_t compressed)
{
    const std::size_t isize = lastWord;
    if (isize >= compressed / 2 && isize / 1032 <= compressed && isize <= MaxBodySize)
        return isize + 1;
    return std::min<std::size_t>(std::max<std::size_t>(compressed * 4, 64 * 1024), MaxBodySize);
}

// size: all of the member's bytes, with what follows it; lastWord: the last
// four of them.
Bytes decompress(MemberInput& input, std::size_t size, std::uint32_t lastWord)
{
    const std::size_t streamStart = readHeader(input);
    input.consume(streamStart);

    InflateStream inflater;
    z_stream* zs = inflater.get();

    Bytes out;
    out.reserve(expectedBodySize(lastWord, size - streamStart));
    std::uint32_t crc = 0;
    bool ended = false;
    for (;;) {
        const std::size_t outPos = out.size();
        if (outPos >= MaxBodySize)
            throw DecompressionError(Z_MEM_ERROR);
        if (input.available() == 0)
            input.fill(1);
        const std::size_t outChunk = openChunk(out, 0, MaxBodySize);
        const std::size_t inChunk = std::min(input.available(), MaxChunk);
        zs->next_in = const_cast<Bytef*>(input.data());
        zs->avail_in = static_cast<uInt>(inChunk);
        zs->next_out = out.data() + outPos;
        zs->avail_out = static_cast<uInt>(outChunk);

        const int rc = inflate(zs, Z_NO_FLUSH);
        input.consume(inChunk - zs->avail_in);
        const std::size_t produced = outChunk - zs->avail_out;
        crc = crcOf(crc, out.data() + outPos, produced);
        out.resize(outPos + produced);
        if (rc == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (rc == Z_NEED_DICT)
            throw DecompressionError(DataError);
        if (rc < 0 && rc != Z_BUF_ERROR)
            throw DecompressionError(rc);
        // No progress with output space left: the input is exhausted.
        if (zs->avail_out != 0 && input.available() == 0 && input.complete())
            break;
    }
    // A stream that never ended has no trailer behind it.
    input.fill(TrailerSize);
    if (!ended || input.available() < TrailerSize)
        throw DecompressionError(DataError);

    const std::uint8_t* trailer = input.data();
    if (readU32(trailer) != crc || readU32(trailer + 4) != static_cast<std::uint32_t>(out.size()))
        throw DecompressionError(DataError);
    return out;
}

} // namespace

Bytes GzipCompress(const Bytes& data)
{
    Bytes member;
    GzipCompressAppend(data, member);
    return member;
}

void GzipCompressAppend(const Bytes& data, Bytes& out)
{
    try {
        compressAppend(data, out);
    } catch (const std::bad_alloc&) {
        throw CompressionError(Z_MEM_ERROR);
    }
}

Bytes GzipDecompress(const std::uint8_t* member, std::size_t size)
{
    try {
        MemoryInput input(member, size);
        return decompress(input, size, size >= 4 ? readU32(member + size - 4) : 0);
    } catch (const std::bad_alloc&) {
        throw DecompressionError(Z_MEM_ERROR);
    }
}

Bytes GzipDecompress(std::istream& in, std::size_t size)
{
    // The last four bytes first, for the size of the body.
    std::uint8_t last[4] = {};
    if (size >= 4) {
        const std::istream::pos_type start = in.tellg();
        in.seekg(static_cast<std::streamoff>(size - 4), std::ios::cur);
        in.read(reinterpret_cast<char*>(last), 4);
        if (in.gcount() != 4)
            throw StreamReadError();
        in.seekg(start);
        if (!in)
            throw StreamReadError();
    }
    try {
        StreamInput input(in, size);
        Bytes body = decompress(input, size, readU32(last));
        input.drain();
        return body;
    } catch (const std::bad_alloc&) {
        throw DecompressionError(Z_MEM_ERROR);
    }
}

} // namespace savefile
