// The words shown in place of what the reference tables do not name, and of
// an empty soul slot: one writer for the command line and the differences
// of two saves.
#pragma once

#include "Languages.h"

namespace savefile {

inline constexpr Translated UnknownLocation = {"未知地点", "未知地點", "unknown location"};
inline constexpr Translated UnknownItem = {"(未知物品)", "(未知物品)", "(unknown item)"};
inline constexpr Translated UnknownAoYi = {"(未知奥义)", "(未知奧義)", "(unknown AoYi)"};
inline constexpr Translated NoSoul = {"(无)", "(無)", "(none)"};

} // namespace savefile
