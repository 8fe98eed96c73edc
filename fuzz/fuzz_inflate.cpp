// Differential fuzzing of the load's inflate against zlib's: every input is
// read by GzipDecompress and by GzipDecompressWithZlib, once as a gzip member
// and once as a raw deflate stream sealed into a member with the trailer of
// what it decodes to, and both must give the same body or the same error.
// The one accepted difference: a stream that zlib refuses for a code that no
// compressor writes (see unusableCodeReason) may load through libdeflate.
#include "FuzzChecks.h"

#include "savefile/Container.h"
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
        const int rc = inflate(&zs, Z_NO_FLUSH);
        result.Body.resize(at + 65536 - zs.avail_out);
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

// The reason zlib gives for refusing a stream when the refusal is for a
// code that the format defines no meaning for and libdeflate decodes
// anyway: the literal/length codes 286 and 287 and the distance codes 30 and
// 31 (of the fixed code, or declared by a dynamic header), and the free
// codeword of a code with a single codeword. Empty otherwise.
std::string unusableCodeReason(const std::uint8_t* stream, std::size_t size)
{
    const std::string reason = zlibRaw(stream, size).Reason;
    for (const char* unusable :
         {"invalid literal/length code", "invalid distance code", "too many length or distance symbols"}) {
        if (reason == unusable)
            return reason;
    }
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
    Check(start && !unusableCodeReason(member.data() + *start, member.size() - *start).empty(),
          "the load's inflate accepts only streams that zlib refuses for an unusable code");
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
