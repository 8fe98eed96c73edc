// The keys that change the pages of a tab control: Ctrl+Tab and Ctrl+PgDown
// to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one before, round
// the end, wherever the focus is in the window, also on a control outside
// the tab control (the tab control alone takes them only from its pages).
#pragma once

class QTabWidget;
class QWidget;

namespace ui {

namespace PageKeys {

void install(QTabWidget* tabs, QWidget* window);

} // namespace PageKeys

} // namespace ui
