// A widget palette derived from the one it inherits: adjusted once now and
// again whenever that changes (the light or dark appearance chosen), so that
// a colour copied from it never stays behind from the palette before.
#pragma once

#include <QPalette>

#include <functional>

class QWidget;

namespace ui {

namespace PaletteFollower {

// Gives widget the palette it inherits as adjust changes it.
void install(QWidget* widget, std::function<void(QPalette&)> adjust);

} // namespace PaletteFollower

} // namespace ui
