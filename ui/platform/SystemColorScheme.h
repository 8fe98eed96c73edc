// Whether the system asks applications for dark colours: on Windows the
// apps' light-theme setting, on Linux the desktop portal's colour scheme,
// else a dark GTK theme. One file per platform.
#pragma once

namespace ui {

// False when the system says nothing about it or cannot be asked in time.
bool SystemPrefersDark();

} // namespace ui
