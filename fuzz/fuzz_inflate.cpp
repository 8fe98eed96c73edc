// Differential fuzzing of the load's inflate against zlib's: every input is
// read by GzipDecompress and by GzipDecompressWithZlib, once as a gzip member
// and once as a raw deflate stream sealed into a member with the trailer of
// what it decodes to, and both must give the same body or the same error.
// The accepted differences: a stream that zlib refuses for one of the reasons
// listed at acceptedDisagreement, which no compressor writes, may load
// through libdeflate.
#include "FuzzChecks.h"

#include "savefile/Gzip.h"
#include "savefile/SaveErrors.h"

#include <zlib.h>
#if TAMSORIL_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <cstdint>
#include <optional>
#include <string>

using namespace savefile;
using fuzzcheck::Check;

namespace {

constexpr std::size_t HeaderSize = 10;
// Inputs are at most a few kilobytes, which deflate at most 1032 times.
constexpr std::size_t MaxOutput = 16 * 1024 * 1024;

struct Outcome
{
    bool Loaded = false;
    Bytes Body;
    std::string Error;
};

Outcome run(Bytes (*inflate)(const std::uint8_t*, std::size_t), const Bytes& member)
{
    Outcome outcome;
    try {
        outcome.Body = inflate(member.data(), member.size());
        outcome.Loaded = true;
    } catch (const DecompressionError& error) {
        outcome.Error = error.what();
    }
    return outcome;
}

// Where the deflate stream of a member begins, by the reader's header rules,
// or nothing when the header is refused.
std::optional<std::size_t> streamStart(const Bytes& member)
{
    if (member.size() < HeaderSize || member[0] != 0x1F || member[1] != 0x8B || member[2] != 8 ||
        (member[3] & 0xE0) != 0)
        return std::nullopt;
    const std::uint8_t flags = member[3];
    std::size_t pos = HeaderSize;
    if (flags & 0x04) {
        if (member.size() - pos < 2)
            return std::nullopt;
        const std::size_t length = member[pos] | (member[pos + 1] << 8);
        pos = std::min(member.size(), pos + 2 + length);
    }
    for (const std::uint8_t text : {std::uint8_t{0x08}, std::uint8_t{0x10}}) {
        if (flags & text) {
            while (pos < member.size() && member[pos] != 0)
                ++pos;
            pos = std::min(member.size(), pos + 1);
        }
    }
    if (flags & 0x02)
        pos = std::min(member.size(), pos + 2);
    return pos;
}

// zlib's raw inflate of a stream: the body and the length of the stream, or
// zlib's own message of why it refuses.
struct RawResult
{
    bool Ended = false;
    Bytes Body;
    std::size_t Used = 0;
    std::string Reason;
    std::size_t BlockStartBit = 0; // where the last block zlib began starts
};

RawResult zlibRaw(const std::uint8_t* stream, std::size_t size)
{
    RawResult result;
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK)
        fuzzcheck::Fail("inflateInit2");
    zs.next_in = const_cast<Bytef*>(stream);
    zs.avail_in = static_cast<uInt>(size);
    for (;;) {
        const std::size_t at = result.Body.size();
        if (at >= MaxOutput)
            break;
        result.Body.resize(at + 65536);
        zs.next_out = result.Body.data() + at;
        zs.avail_out = 65536;
        // Z_BLOCK stops at every block boundary, so that the block a
        // refusal comes from can be found.
        const int rc = inflate(&zs, Z_BLOCK);
        result.Body.resize(at + 65536 - zs.avail_out);
        if (zs.data_type & 128)
            result.BlockStartBit = zs.total_in * 8 - (zs.data_type & 7);
        if (rc == Z_STREAM_END) {
            result.Ended = true;
            break;
        }
        if (rc != Z_OK) {
            result.Reason = zs.msg ? zs.msg : "";
            break;
        }
    }
    result.Used = zs.total_in;
    inflateEnd(&zs);
    return result;
}

// Reads fields of a deflate stream from a bit position, least significant
// bit first; past the end it reads as failed.
class BitReader
{
public:
    BitReader(const std::uint8_t* data, std::size_t size, std::size_t bit)
        : m_data(data), m_size(size), m_bit(bit)
    {
    }
    bool read(int count, std::uint32_t& value)
    {
        value = 0;
        for (int i = 0; i < count; ++i, ++m_bit) {
            if (m_bit / 8 >= m_size)
                return false;
            value |= static_cast<std::uint32_t>((m_data[m_bit / 8] >> (m_bit % 8)) & 1) << i;
        }
        return true;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_bit;
};

enum class RepeatFault
{
    None,
    NothingToRepeat,
    PastTheLastLength
};

// Which rule of the repeat codes the dynamic block header at a bit position
// breaks: a repeat of the previous length where there is none, or a repeat
// that runs past the number of lengths the header declares.
RepeatFault repeatFault(const std::uint8_t* stream, std::size_t size, std::size_t startBit)
{
    BitReader in(stream, size, startBit);
    std::uint32_t final = 0, type = 0, hlit = 0, hdist = 0, hclen = 0;
    if (!in.read(1, final) || !in.read(2, type) || type != 2 || !in.read(5, hlit) || !in.read(5, hdist) ||
        !in.read(4, hclen))
        return RepeatFault::None;
    constexpr int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::uint32_t lengths[19] = {};
    for (std::uint32_t i = 0; i < hclen + 4; ++i) {
        if (!in.read(3, lengths[order[i]]))
            return RepeatFault::None;
    }
    // The precode's canonical codewords.
    std::uint32_t count[8] = {};
    for (const std::uint32_t length : lengths)
        count[length]++;
    count[0] = 0;
    std::uint32_t next[8] = {};
    for (int length = 1, code = 0; length < 8; ++length) {
        code = (code + static_cast<int>(count[length - 1])) << 1;
        next[length] = static_cast<std::uint32_t>(code);
    }
    std::uint32_t codes[19] = {};
    for (int symbol = 0; symbol < 19; ++symbol) {
        if (lengths[symbol])
            codes[symbol] = next[lengths[symbol]]++;
    }

    const std::uint32_t total = 257 + hlit + 1 + hdist;
    for (std::uint32_t have = 0; have < total;) {
        int symbol = -1;
        std::uint32_t code = 0;
        for (std::uint32_t length = 1; symbol < 0 && length < 8; ++length) {
            std::uint32_t bit = 0;
            if (!in.read(1, bit))
                return RepeatFault::None;
            code = code << 1 | bit;
            for (int s = 0; s < 19; ++s) {
                if (lengths[s] == length && codes[s] == code)
                    symbol = s;
            }
        }
        if (symbol < 0)
            return RepeatFault::None;
        if (symbol < 16) {
            ++have;
            continue;
        }
        if (symbol == 16 && have == 0)
            return RepeatFault::NothingToRepeat;
        std::uint32_t extra = 0;
        if (!in.read(symbol == 16 ? 2 : symbol == 17 ? 3 : 7, extra))
            return RepeatFault::None;
        const std::uint32_t repeat = (symbol == 18 ? 11 : 3) + extra;
        if (have + repeat > total)
            return RepeatFault::PastTheLastLength;
        have += repeat;
    }
    return RepeatFault::None;
}

// Why zlib refuses a stream, when it is one of the refusals that libdeflate
// decodes anyway; empty otherwise. No compressor writes such a stream:
// - "too many length or distance symbols": a dynamic header declares 287 or
//   288 literal/length codes or 31 or 32 distance codes;
// - "invalid literal/length code": the fixed code's 286 or 287, or the free
//   codeword of a literal/length code with a single codeword;
// - "invalid distance code": the fixed code's 30 or 31, the free codeword of
//   a distance code with a single codeword, or any distance of a code
//   without codewords;
// - "invalid bit length repeat", when a repeat code of a dynamic header runs
//   past the number of lengths it declares (libdeflate drops the surplus); a
//   repeat of the previous length before the first one both refuse.
// Every other refusal of zlib's libdeflate makes too.
std::string acceptedDisagreement(const std::uint8_t* stream, std::size_t size)
{
    const RawResult zlib = zlibRaw(stream, size);
    for (const char* reason :
         {"invalid literal/length code", "invalid distance code", "too many length or distance symbols"}) {
        if (zlib.Reason == reason)
            return zlib.Reason;
    }
    if (zlib.Reason == "invalid bit length repeat" &&
        repeatFault(stream, size, zlib.BlockStartBit) == RepeatFault::PastTheLastLength)
        return zlib.Reason;
    return "";
}

void compare(const Bytes& member)
{
    const Outcome fast = run(GzipDecompress, member);
    const Outcome reference = run(GzipDecompressWithZlib, member);
    if (fast.Loaded == reference.Loaded) {
        Check(fast.Loaded ? fuzzcheck::SameBytes(fast.Body, reference.Body) : fast.Error == reference.Error,
              "the load's inflate gives zlib's body or zlib's error");
        return;
    }
    Check(fast.Loaded && InflatesWithLibdeflate(), "the load's inflate refuses only what zlib refuses");
    const std::optional<std::size_t> start = streamStart(member);
    Check(start && !acceptedDisagreement(member.data() + *start, member.size() - *start).empty(),
          "the load's inflate accepts only streams that zlib refuses for a reason libdeflate ignores");
}

void appendTrailer(Bytes& member, const Bytes& body)
{
    appendU32(member, static_cast<std::uint32_t>(crc32_z(0, body.data(), body.size())));
    appendU32(member, static_cast<std::uint32_t>(body.size()));
}

// The input as a raw deflate stream in a member: header, the stream, the
// trailer of what zlib decodes (or, where zlib refuses, libdeflate), then the
// input's bytes after the stream. Nothing when neither decodes it.
std::optional<Bytes> sealed(const std::uint8_t* data, std::size_t size)
{
    Bytes body;
    std::size_t used = 0;
    const RawResult zlib = zlibRaw(data, size);
    if (zlib.Ended) {
        body = zlib.Body;
        used = zlib.Used;
    } else {
#if TAMSORIL_HAVE_LIBDEFLATE
        libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
        std::size_t produced = 0;
        libdeflate_result rc = LIBDEFLATE_INSUFFICIENT_SPACE;
        for (std::size_t room = 65536; rc == LIBDEFLATE_INSUFFICIENT_SPACE && room <= MaxOutput; room *= 8) {
            body.resize(room);
            rc = libdeflate_deflate_decompress_ex(decompressor, data, size, body.data(), room, &used,
                                                  &produced);
        }
        libdeflate_free_decompressor(decompressor);
        if (rc != LIBDEFLATE_SUCCESS || used > size)
            return std::nullopt;
        body.resize(produced);
#else
        return std::nullopt;
#endif
    }
    Bytes member{0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0};
    member.insert(member.end(), data, data + used);
    appendTrailer(member, body);
    member.insert(member.end(), data + used, data + size);
    return member;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    compare(Bytes(data, data + size));
    if (const std::optional<Bytes> member = sealed(data, size))
        compare(*member);
    return 0;
}
