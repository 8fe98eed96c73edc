// The items page: the inventory list and its commands. Its controls and
// handlers are still to come; until then the page stays empty and the load
// command's calls into it do nothing.
#include "MainForm.h"

namespace ui {

void TForm1::createItemsPage() {}

void TForm1::fillItemsList() {}

void TForm1::enableItemAdd() {}

void TForm1::selectFirstItemRow() {}

} // namespace ui
