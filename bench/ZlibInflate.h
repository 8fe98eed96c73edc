// zlib on its own, the bound a load is measured against.
#pragma once

#include "savefile/Bytes.h"

#include <cstddef>

namespace bench {

// Decodes the gzip member of a save file with zlib alone (window bits
// 15 + 16), which checks the trailer's CRC-32 and length just as a load must,
// into a buffer of the known body size, allocated (not cleared) on every
// call as any loader must. Returns the bytes produced; throws when the member
// does not inflate whole.
std::size_t InflateWithZlib(const savefile::Bytes& file, std::size_t bodySize);

} // namespace bench
