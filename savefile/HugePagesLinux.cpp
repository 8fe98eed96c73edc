// Huge page advice on Linux: madvise(MADV_HUGEPAGE), which transparent huge
// pages honour in both their "always" and "madvise" modes; prefaulting by
// madvise(MADV_POPULATE_WRITE), which kernels before 5.14 refuse.
#include "HugePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace savefile {
namespace {

// Calls madvise on the whole pages inside [data, data + size).
void adviseWholePages(void* data, std::size_t size, int advice)
{
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    if (end > begin) {
        // Refused advice leaves ordinary pages, faulted in as they are
        // written.
        ::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
    }
}

} // namespace

void AdviseHugePages(void* data, std::size_t size)
{
    constexpr std::size_t Threshold = 2 * 1024 * 1024;
    if (!data || size < Threshold)
        return;
    adviseWholePages(data, size, MADV_HUGEPAGE);
}

void PrefaultPages(void* data, std::size_t size)
{
    // Below a few pages the request costs more than the faults it saves.
    constexpr std::size_t Threshold = 64 * 1024;
    if (!data || size < Threshold)
        return;
    adviseWholePages(data, size, MADV_POPULATE_WRITE);
}

} // namespace savefile
