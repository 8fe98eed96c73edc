// The items page: the inventory list, a view of the item table model (row r
// is record r of the document's item list), and its edit, add and delete
// commands. The commands change the inventory through the document model;
// the list follows it.
#include "ui/windows/MainForm.h"

#include "ui/document/ItemTableModel.h"
#include "ui/platform/MakerInfo.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"

#include <QPushButton>

namespace ui {

void TForm1::connectItemsPage()
{
    connect(ListView1, &ReportList::rowSelectionChanged, this, guarded(&TForm1::ListView1SelectItem));
    connect(ListView1, &ReportList::listClicked, this, guarded(&TForm1::ListView1Click));
    connect(ListView1, &ReportList::listDoubleClicked, this, guarded(&TForm1::ListView1DblClick));
    connect(ListView1, &ReportList::rowsGone, this, guarded(&TForm1::itemRowsGone));
    connect(Button4, &QPushButton::clicked, this, guarded(&TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, guarded(&TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, guarded(&TForm1::Button6Click));
    // An item just added is selected and shown, so that the commands act on
    // it, not on a row selected before and scrolled out of view.
    connect(&m_editor, &SaveEditor::itemInserted, this, [this](int row) {
        ListView1->selectOnly(row);
        ListView1->scrollToRow(row);
    });
    // Delete and Enter on the list are its delete and edit commands.
    connect(ListView1, &ReportList::deleteKeyPressed, this, [this] {
        if (Button6->isEnabled())
            m_errors.run(this, [this] { Button6Click(); });
    });
    connect(ListView1, &ReportList::enterKeyPressed, this, [this] {
        if (Button4->isEnabled())
            m_errors.run(this, [this] { Button4Click(); });
    });
}

void TForm1::enableItemAdd()
{
    Button5->setEnabled(true);
}

void TForm1::selectFirstItemRow()
{
    if (ListView1->rowCount() >= 2)
        ListView1->selectOnly(0);
}

void TForm1::ListView1SelectItem()
{
    // The buttons follow selection notifications: any change enables them,
    // only a click beside the rows or a delete disables them.
    Button4->setEnabled(true);
    Button6->setEnabled(true);
}

void TForm1::ListView1Click()
{
    if (ListView1->selectedCount() == 0) {
        Button4->setEnabled(false);
        Button6->setEnabled(false);
    }
}

void TForm1::ListView1DblClick()
{
    if (ListView1->selectedCount() == 1)
        Button4Click();
}

void TForm1::itemRowsGone()
{
    Button4->setEnabled(false);
    Button6->setEnabled(false);
}

void TForm1::Button4Click()
{
    const int row = ListView1->selectedRow();
    if (row < 0 || !document() || Form2 == nullptr)
        return;
    if (!tablesNeededAreInUse())
        return;
    const std::uint32_t id = document()->Items[static_cast<std::size_t>(row)].ID;
    if (itemIndex().findForRecordId(id) == nullptr) {
        showError(translated(UnknownItemEditMessage).arg(MakerUrl()));
        return;
    }
    Form2->openForEdit(row);
}

void TForm1::Button5Click()
{
    if (Form2 && tablesNeededAreInUse())
        Form2->openForAdd();
}

void TForm1::Button6Click()
{
    // Whatever the item editor shows is dropped, also when nothing is
    // deleted.
    if (Form2)
        Form2->hide();
    const int row = ListView1->selectedRow();
    if (row < 0 || !document())
        return;
    m_editor.removeItem(row);
    Button4->setEnabled(false);
    Button6->setEnabled(false);
}

} // namespace ui
