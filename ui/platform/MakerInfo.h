// The maker's name and web address, set when the program is built.
#pragma once

#include <QString>

namespace ui {

QString MakerName();
// Without a trailing slash.
QString MakerUrl();

} // namespace ui
