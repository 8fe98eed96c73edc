// The AoYi page: one member's AoYi list and its commands. Its controls and
// handlers are still to come; until then the page stays empty and the load
// command's calls into it do nothing.
#include "MainForm.h"

namespace ui {

void TForm1::createAoYiPage() {}

void TForm1::fillAoYiMemberSelector(const QStringList&) {}

void TForm1::fillAoYiPage() {}

void TForm1::enableAoYiAdd() {}

} // namespace ui
