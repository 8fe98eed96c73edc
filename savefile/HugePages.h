// Backing large buffers with huge pages. A fresh buffer costs one page fault
// per 4 KiB page when it is first written; for the tens of megabytes of a
// large body that is a large share of a load or a save on some machines. The
// advice is a hint: where the system has no huge pages, nothing changes.
#pragma once

#include "Bytes.h"

#include <cstddef>

namespace savefile {

// Asks the system to back the whole pages inside [data, data + size) with
// huge pages when they are first touched. Call it on reserved memory before
// writing to it; buffers below two megabytes are left alone.
void AdviseHugePages(void* data, std::size_t size);

// Maps in the whole pages inside [data, data + size) in one request, rather
// than one page fault per page as they are first written: several times
// cheaper for a buffer that is about to be filled whole. Where the system
// cannot, the pages come in as they are written.
void PrefaultPages(void* data, std::size_t size);

// A buffer of size zero bytes, advised as above and mapped in before it is
// cleared.
inline Bytes LargeBuffer(std::size_t size)
{
    Bytes bytes;
    bytes.reserve(size);
    AdviseHugePages(bytes.data(), size);
    PrefaultPages(bytes.data(), size);
    bytes.resize(size);
    return bytes;
}

} // namespace savefile
