// Huge page advice and prefaulting where the system offers none that an unprivileged
// program can ask for this way: ordinary pages.
#include "HugePages.h"

namespace savefile {

void AdviseHugePages(void*, std::size_t) {}

void PrefaultPages(void*, std::size_t) {}

} // namespace savefile
