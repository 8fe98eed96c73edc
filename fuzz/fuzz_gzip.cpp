// Fuzzes the gzip reader: any bytes give either a body or the decompression
// error "Data error", and a body that comes out survives a round trip through
// the writer. The same bytes inflated in place, behind the room they ask for,
// give that body or nothing: never a body the reader refuses or another one.
#include "FuzzChecks.h"

#include "savefile/Gzip.h"
#include "savefile/SaveErrors.h"

#include <cstdint>
#include <optional>
#include <string>

using namespace savefile;
using fuzzcheck::Check;

namespace {

// The body inflated in place, or none when the in-place inflate does not
// take the member or gives up on it.
std::optional<Bytes> inflatedInPlace(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return std::nullopt;
    const std::optional<std::size_t> room = InPlaceRoom(size, readU32(data + size - 4));
    if (!room)
        return std::nullopt;
    Bytes buffer(*room);
    buffer.insert(buffer.end(), data, data + size);
    if (GzipDecompressInPlace(buffer, *room) != InPlaceOutcome::Inflated)
        return std::nullopt;
    return buffer;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Bytes> inPlace = inflatedInPlace(data, size);
    Bytes body;
    try {
        body = GzipDecompress(data, size);
    } catch (const DecompressionError& error) {
        // The inputs are far too small to inflate beyond MaxBodySize.
        Check(error.code() == -3 && std::string(error.what()) == "Data error",
              "a bad member is a Data error");
        Check(!inPlace, "a member the reader refuses does not inflate in place");
        return 0;
    }
    Check(!inPlace || *inPlace == body, "a member inflated in place gives the reader's body");
    Check(GzipDecompress(GzipCompress(body)) == body, "a decompressed body survives compress + decompress");
    return 0;
}
