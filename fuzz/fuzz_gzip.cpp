// Fuzzes the gzip reader: any bytes give either a body or the decompression
// error "Data error", and a body that comes out survives a round trip through
// the writer.
#include "FuzzChecks.h"

#include "savefile/Gzip.h"
#include "savefile/SaveErrors.h"

#include <cstdint>
#include <string>

using namespace savefile;
using fuzzcheck::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes body;
    try {
        body = GzipDecompress(data, size);
    } catch (const DecompressionError& error) {
        // The inputs are far too small to inflate beyond MaxBodySize.
        Check(error.code() == -3 && std::string(error.what()) == "Data error",
              "a bad member is a Data error");
        return 0;
    }
    Check(GzipDecompress(GzipCompress(body)) == body, "a decompressed body survives compress + decompress");
    return 0;
}
