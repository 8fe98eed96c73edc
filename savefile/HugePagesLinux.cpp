// Huge page advice on Linux: madvise(MADV_HUGEPAGE), which transparent huge
// pages honour in both their "always" and "madvise" modes.
#include "HugePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace savefile {

void AdviseHugePages(void* data, std::size_t size)
{
    constexpr std::size_t Threshold = 2 * 1024 * 1024;
    if (!data || size < Threshold)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) / page * page;
    if (end > begin) {
        // Refused advice (no huge page support) leaves ordinary pages.
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
}

} // namespace savefile
