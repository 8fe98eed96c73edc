// The gzip member of a save: written with fixed header fields and one raw
// deflate stream by zlib; read with a hand-made header parser in front of a
// raw inflate, checking the trailer's CRC-32 and length. Loading inflates the
// whole member in one call with libdeflate where the build has it; zlib's
// streaming inflate reads it otherwise, and is the reference that the fast
// path is checked against.
#include "Gzip.h"
#include "HugePages.h"
#include "SaveErrors.h"

#include <zlib.h>
#ifndef TAMSORIL_HAVE_LIBDEFLATE
#define TAMSORIL_HAVE_LIBDEFLATE 0
#endif
#if TAMSORIL_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace savefile {
namespace {

// The CRC-32 of the gzip trailer, continued over size bytes: zlib's, as the
// reference reader computes it.
std::uint32_t zlibCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

// The same CRC-32, from libdeflate's folding implementation where the build
// has it: several times faster than zlib's tables, same value.
std::uint32_t crcOf(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
#if TAMSORIL_HAVE_LIBDEFLATE
    return libdeflate_crc32(crc, data, size);
#else
    return zlibCrc(crc, data, size);
#endif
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
    explicit InflateStream(int windowBits = RawWindowBits)
    {
        const int rc = inflateInit2(&m_stream, windowBits);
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
// the pages that receive bytes are touched (and at most one chunk past
// them), and each chunk is still in the cache when it is checked.
constexpr std::size_t OutputChunk = 64 * 1024;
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
    AdviseHugePages(out.data() + out.size(), out.capacity() - out.size());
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
    if (size < GzipFixedHeaderSize || !IsGzipMemberStart(member))
        throw DecompressionError(DataError);
    const std::uint8_t flags = member[3];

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

// Whether the ISIZE in the member's last four bytes can be the body's size:
// true of the member that ends the data (as it does in a save without
// trailing bytes), when the size fits this stream (deflate neither doubles
// data nor shrinks it more than 1032 times) and the ceiling.
bool plausibleBodySize(std::uint32_t lastWord, std::size_t compressed)
{
    const std::size_t isize = lastWord;
    return isize >= compressed / 2 && isize / 1032 <= compressed && isize <= MaxBodySize;
}

// Room for a body whose size the member does not tell.
std::size_t estimatedBodySize(std::size_t compressed)
{
    return std::min<std::size_t>(std::max<std::size_t>(compressed * 4, 64 * 1024), MaxBodySize);
}

// Room to reserve for zlib's output: the stated size if plausible, else the
// estimate. Either is only reserved, so a wrong guess costs growth, not
// memory. One byte more leaves the inflate room to report the end of the
// stream without growing a full buffer.
std::size_t expectedBodySize(std::uint32_t lastWord, std::size_t compressed)
{
    return plausibleBodySize(lastWord, compressed) ? std::size_t{lastWord} + 1
                                                   : estimatedBodySize(compressed);
}

// zlib's raw inflate, a megabyte at a time into a buffer reserved from the
// trailer's ISIZE.
Bytes decompressWithZlib(const std::uint8_t* member, std::size_t size)
{
    const std::size_t streamStart = skipHeader(member, size);

    InflateStream inflater;
    z_stream* zs = inflater.get();

    Bytes out;
    out.reserve(expectedBodySize(readU32(member + size - 4), size - streamStart));
    std::size_t inPos = streamStart;
    std::uint32_t crc = 0;
    bool ended = false;
    for (;;) {
        // One byte beyond the ceiling lets a body of exactly MaxBodySize
        // bytes report its end; a body that fills that byte is too large.
        const std::size_t outPos = out.size();
        if (outPos > MaxBodySize)
            throw DecompressionError(Z_MEM_ERROR);
        const std::size_t outChunk = openChunk(out, 0, MaxBodySize + 1);
        const std::size_t inChunk = std::min(size - inPos, MaxChunk);
        zs->next_in = const_cast<Bytef*>(member + inPos);
        zs->avail_in = static_cast<uInt>(inChunk);
        zs->next_out = out.data() + outPos;
        zs->avail_out = static_cast<uInt>(outChunk);

        const int rc = inflate(zs, Z_NO_FLUSH);
        inPos += inChunk - zs->avail_in;
        const std::size_t produced = outChunk - zs->avail_out;
        crc = zlibCrc(crc, out.data() + outPos, produced);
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
        if (zs->avail_out != 0 && inPos == size)
            break;
    }
    if (out.size() > MaxBodySize)
        throw DecompressionError(Z_MEM_ERROR);
    // A stream that never ended has no trailer behind it.
    if (!ended || size - inPos < TrailerSize)
        throw DecompressionError(DataError);

    const std::uint8_t* trailer = member + inPos;
    if (readU32(trailer) != crc || readU32(trailer + 4) != static_cast<std::uint32_t>(out.size()))
        throw DecompressionError(DataError);
    return out;
}

#if TAMSORIL_HAVE_LIBDEFLATE

class Decompressor
{
public:
    Decompressor() : m_decompressor(libdeflate_alloc_decompressor())
    {
        if (!m_decompressor)
            throw std::bad_alloc();
    }
    ~Decompressor() { libdeflate_free_decompressor(m_decompressor); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    libdeflate_decompressor* get() { return m_decompressor; }

private:
    libdeflate_decompressor* m_decompressor;
};

// libdeflate inflates the whole stream in one call into a buffer that must
// hold all of it. The buffer is sized from the ISIZE in the member's last
// four bytes, which is exact for a save without trailing bytes; when the
// stream holds more (trailing bytes after the trailer, or an ISIZE that is
// wrong and fails the trailer check below), the attempt is repeated with
// four times the room, up to MaxBodySize. A stream that libdeflate refuses, or
// that does not fit in MaxBodySize, goes to zlib, so that every refusal
// carries zlib's own verdict and code.
Bytes decompressWithLibdeflate(const std::uint8_t* member, std::size_t size)
{
    const std::size_t streamStart = skipHeader(member, size);
    const std::uint8_t* stream = member + streamStart;
    const std::size_t streamSize = size - streamStart;

    Decompressor decompressor;
    const std::uint32_t lastWord = readU32(member + size - 4);
    std::size_t room = plausibleBodySize(lastWord, streamSize) ? lastWord : estimatedBodySize(streamSize);
    Bytes out;
    std::size_t used = 0;
    std::size_t produced = 0;
    for (;;) {
        // The previous attempt's buffer goes before the next one is made.
        Bytes().swap(out);
        out = LargeBuffer(room);
        std::uint8_t none = 0; // a valid pointer for an empty buffer
        const libdeflate_result rc = libdeflate_deflate_decompress_ex(
            decompressor.get(), stream, streamSize, room ? out.data() : &none, room, &used, &produced);
        if (rc == LIBDEFLATE_SUCCESS)
            break;
        // zlib also gives the verdict on a stream that fills the ceiling:
        // one whose block cannot end (no end-of-block code) is refused by
        // zlib at its header as corrupt, not as too large.
        if (rc != LIBDEFLATE_INSUFFICIENT_SPACE || room >= MaxBodySize)
            return decompressWithZlib(member, size);
        room = std::min(std::max(room * 4, OutputChunk), MaxBodySize);
    }
    if (produced != out.size()) {
        out.resize(produced);
        out.shrink_to_fit();
    }

    if (used > streamSize || streamSize - used < TrailerSize)
        throw DecompressionError(DataError);
    const std::uint8_t* trailer = stream + used;
    if (readU32(trailer) != crcOf(0, out.data(), out.size()) ||
        readU32(trailer + 4) != static_cast<std::uint32_t>(out.size()))
        throw DecompressionError(DataError);
    return out;
}

// The least distance between the body written and the member still to be
// read. A deflate writer never lets the rest of a stream be much longer than
// what it inflates to: a block that would come out longer is stored, at five
// bytes per block, and inside a block a stretch of rare symbols outgrows its
// bytes by a part of the block at most. The margin covers both with room to
// spare, and the few bytes that libdeflate reads ahead and writes ahead. A
// crafted stream that outgrows it has its unread bytes overwritten: it then
// decodes to something else, which the trailer's CRC-32 and length refuse,
// and goes the ordinary way.
std::size_t inPlaceMargin(std::size_t memberSize)
{
    return 64 * 1024 + memberSize / 256;
}

#endif

} // namespace

bool IsGzipMemberStart(const std::uint8_t* member)
{
    return member[0] == 0x1F && member[1] == 0x8B && member[2] == 8 && (member[3] & 0xE0) == 0;
}

std::optional<std::size_t> InPlaceRoom(std::size_t memberSize, std::uint32_t lastWord)
{
#if TAMSORIL_HAVE_LIBDEFLATE
    constexpr std::size_t ShortestHeader = 10;
    if (memberSize < ShortestHeader + TrailerSize || !plausibleBodySize(lastWord, memberSize - ShortestHeader))
        return std::nullopt;
    const std::size_t needed = std::size_t{lastWord} + inPlaceMargin(memberSize) + TrailerSize;
    return needed > memberSize ? needed - memberSize : 0;
#else
    (void)memberSize;
    (void)lastWord;
    return std::nullopt;
#endif
}

InPlaceOutcome GzipDecompressInPlace(Bytes& buffer, std::size_t memberStart)
{
#if TAMSORIL_HAVE_LIBDEFLATE
    if (memberStart > buffer.size())
        return InPlaceOutcome::NotTried;
    const std::size_t size = buffer.size() - memberStart;
    std::size_t streamStart = 0;
    try {
        streamStart = memberStart + skipHeader(buffer.data() + memberStart, size);
    } catch (const DecompressionError&) {
        return InPlaceOutcome::NotTried;
    }
    const std::size_t streamSize = buffer.size() - streamStart;
    const std::uint32_t lastWord = readU32(buffer.data() + buffer.size() - 4);
    const std::size_t body = lastWord;
    if (streamSize < TrailerSize || !plausibleBodySize(lastWord, streamSize) ||
        buffer.size() < body + TrailerSize || buffer.size() - TrailerSize - body < inPlaceMargin(size))
        return InPlaceOutcome::NotTried;

    try {
        Decompressor decompressor;
        std::size_t used = 0;
        std::size_t produced = 0;
        std::uint8_t none = 0; // a valid pointer for an empty body
        const libdeflate_result rc =
            libdeflate_deflate_decompress_ex(decompressor.get(), buffer.data() + streamStart, streamSize,
                                             body ? buffer.data() : &none, body, &used, &produced);
        // The trailer lies behind the stream, where the body never reaches.
        const std::size_t trailer = streamStart + used;
        if (rc != LIBDEFLATE_SUCCESS || produced != body || used > streamSize ||
            streamSize - used < TrailerSize || trailer < body)
            return InPlaceOutcome::Failed;
        if (readU32(buffer.data() + trailer) != crcOf(0, buffer.data(), body) ||
            readU32(buffer.data() + trailer + 4) != static_cast<std::uint32_t>(body))
            return InPlaceOutcome::Failed;
    } catch (const std::bad_alloc&) {
        throw DecompressionError(Z_MEM_ERROR);
    }
    buffer.resize(body);
    return InPlaceOutcome::Inflated;
#else
    (void)buffer;
    (void)memberStart;
    return InPlaceOutcome::NotTried;
#endif
}

struct GzipMemberCheck::State
{
    // 64 KiB of output at a time: large enough that the calls cost little,
    // small enough to stay in the cache for the compare and to come from
    // memory the program has used before rather than from fresh pages.
    static constexpr std::size_t WindowSize = 64 * 1024;

    std::span<const std::uint8_t> Expected;
    std::unique_ptr<InflateStream> Inflater;
    std::unique_ptr<std::uint8_t[]> Window;
    std::size_t At = 0; // expected bytes matched so far
    bool Ended = false;
    bool Differs = false;
};

GzipMemberCheck::GzipMemberCheck(std::span<const std::uint8_t> expected) : m_state(std::make_unique<State>())
{
    m_state->Expected = expected;
    // Left uncleared: inflate fills what is compared.
    m_state->Window = std::make_unique_for_overwrite<std::uint8_t[]>(State::WindowSize);
    // Window bits 15 + 16: one gzip member with its header and trailer.
    m_state->Inflater = std::make_unique<InflateStream>(15 + 16);
}

GzipMemberCheck::~GzipMemberCheck() = default;

bool GzipMemberCheck::feed(std::span<const std::uint8_t> piece)
{
    State& s = *m_state;
    if (s.Differs)
        return false;
    if (s.Ended) {
        s.Differs = !piece.empty(); // bytes after the trailer
        return !s.Differs;
    }
    z_stream* zs = s.Inflater->get();
    while (!piece.empty()) {
        const std::size_t inChunk = std::min(piece.size(), MaxChunk);
        zs->next_in = const_cast<Bytef*>(piece.data());
        zs->avail_in = static_cast<uInt>(inChunk);
        zs->next_out = s.Window.get();
        zs->avail_out = static_cast<uInt>(State::WindowSize);
        const int rc = inflate(zs, Z_NO_FLUSH);
        const std::size_t consumed = inChunk - zs->avail_in;
        piece = piece.subspan(consumed);
        const std::size_t produced = State::WindowSize - zs->avail_out;
        if (produced > s.Expected.size() - s.At ||
            !std::equal(s.Window.get(), s.Window.get() + produced, s.Expected.begin() + s.At)) {
            s.Differs = true;
            return false;
        }
        s.At += produced;
        if (rc == Z_STREAM_END) {
            s.Ended = true;
            s.Differs = !piece.empty();
            return !s.Differs;
        }
        // Z_BUF_ERROR: no progress was possible, which with room for output
        // means that this piece is used up.
        if ((rc != Z_OK && rc != Z_BUF_ERROR) || (consumed == 0 && produced == 0)) {
            s.Differs = true;
            return false;
        }
    }
    return true;
}

bool GzipMemberCheck::matches() const
{
    return !m_state->Differs && m_state->Ended && m_state->At == m_state->Expected.size();
}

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
#if TAMSORIL_HAVE_LIBDEFLATE
        return decompressWithLibdeflate(member, size);
#else
        return decompressWithZlib(member, size);
#endif
    } catch (const std::bad_alloc&) {
        throw DecompressionError(Z_MEM_ERROR);
    }
}

Bytes GzipDecompressWithZlib(const std::uint8_t* member, std::size_t size)
{
    try {
        return decompressWithZlib(member, size);
    } catch (const std::bad_alloc&) {
        throw DecompressionError(Z_MEM_ERROR);
    }
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc)
{
    return crcOf(crc, data, size);
}

bool InflatesWithLibdeflate()
{
    return TAMSORIL_HAVE_LIBDEFLATE != 0;
}

} // namespace savefile
