// The system's interface languages on POSIX systems: those the environment
// asks for.
#include "savefile/Languages.h"

#include <cstdlib>

namespace savefile {

std::vector<std::string> SystemLanguageNames()
{
    return LanguageNamesOfEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
                                      std::getenv("LANGUAGE"));
}

} // namespace savefile
