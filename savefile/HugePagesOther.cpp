// Huge page advice where the system offers none that an unprivileged
// program can ask for this way: ordinary pages.
#include "HugePages.h"

namespace savefile {

void AdviseHugePages(void*, std::size_t) {}

} // namespace savefile
