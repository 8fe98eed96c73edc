/*
 * Inflates the gzip member that follows a save file's header in a single zlib call and hands back
 * only the byte count, since the buffer dies with the call.
 */
#include "ZlibInflate.h"

#include "savefile/SaveDocument.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace bench {

std::size_t InflateWithZlib(const savefile::Bytes& file, std::size_t bodySize)
{
    const std::uint8_t* member = file.data() + savefile::SaveHeaderSize;
    const std::size_t memberSize = file.size() - savefile::SaveHeaderSize;
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[bodySize]);
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        throw std::runtime_error("inflateInit2 failed");
    zs.next_in = const_cast<Bytef*>(member);
    zs.avail_in = static_cast<uInt>(memberSize);
    zs.next_out = out.get();
    zs.avail_out = static_cast<uInt>(bodySize);
    const int rc = inflate(&zs, Z_FINISH);
    const std::size_t produced = zs.total_out;
    // The result code is tested only after this release, so the throw below cannot leak zlib's
    // inflate state.
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("the member did not inflate whole");
    return produced;
}

} // namespace bench
