#include "ui/windows/ItemsPage.h"

#include "ui/document/GameTables.h"
#include "ui/document/ItemTableModel.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/MakerInfo.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Growth.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/ItemSearchBar.h"

#include "refdata/TableIndex.h"

#include <QEvent>
#include <QPushButton>

namespace ui {

ItemsPage::ItemsPage(const DialogContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setupControls();
    connectHandlers();
}

void ItemsPage::growWith(Growth& growth)
{
    // The list takes the room; the buttons stay below it, spread across.
    growth.add(ListView1, Growth::Widens | Growth::Heightens);
    growth.add(Button4, Growth::MovesDown);
    growth.add(Button6, Growth::StaysCentred | Growth::MovesDown);
    growth.add(Button5, Growth::MovesRight | Growth::MovesDown);
}

void ItemsPage::setupControls()
{
    setObjectName(QStringLiteral("TabSheet2"));
    m_itemModel = new ItemTableModel(m_context.Editor, m_context.TablesInUse, this);
    ListView1 = new ReportList(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(20, 16, 405, 258);
    ListView1->setModel(m_itemModel);
    ListView1->setColumnWidths({50, 110, 45, 45, 60, 70});
    ListView1->setGridLines(true);
    // Ctrl and Shift add rows to the selection, for one delete of them all.
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_searchBar = new ItemSearchBar(this);
    m_searchBar->setEnabled(isEnabled());
    ListView1->setRowFilter([this](int row) { return rowPassesSearch(row); });
    ListView1->setAccessibleName(tr("物品列表"));

    Button4 = makeButton(this, "Button4", tr("编辑物品"), {20, 280, 125, 33});
    Button6 = makeButton(this, "Button6", tr("删除物品"), {160, 280, 125, 33});
    Button5 = makeButton(this, "Button5", tr("添加物品"), {300, 280, 125, 33});
    for (QPushButton* button : {Button4, Button5, Button6})
        button->setEnabled(false);
}

void ItemsPage::connectHandlers()
{
    connect(ListView1, &ReportList::rowSelectionChanged, this,
            guardedHandler(m_context, this, &ItemsPage::ListView1SelectItem));
    connect(ListView1, &ReportList::listClicked, this,
            guardedHandler(m_context, this, &ItemsPage::ListView1Click));
    connect(ListView1, &ReportList::listDoubleClicked, this,
            guardedHandler(m_context, this, &ItemsPage::ListView1DblClick));
    connect(ListView1, &ReportList::rowsGone, this,
            guardedHandler(m_context, this, &ItemsPage::itemRowsGone));
    // Other tables rebuild every row: none is selected.
    connect(&m_context.TablesInUse, &GameTables::replaced, this,
            guardedHandler(m_context, this, &ItemsPage::itemRowsGone));
    connect(Button4, &QPushButton::clicked, this, guardedHandler(m_context, this, &ItemsPage::Button4Click));
    connect(Button5, &QPushButton::clicked, this, guardedHandler(m_context, this, &ItemsPage::Button5Click));
    connect(Button6, &QPushButton::clicked, this, guardedHandler(m_context, this, &ItemsPage::Button6Click));
    // An item just added is selected and shown, so that the commands act on
    // it, not on a row selected before and scrolled out of view; of items
    // added at once, the last.
    connect(&m_context.Editor, &SaveEditor::itemsInserted, this, [this](int, int last) {
        showRow(last);
        ListView1->selectOnly(last);
        ListView1->scrollToRow(last);
    });
    // So is the row that goods were added onto.
    connect(&m_context.Editor, &SaveEditor::itemStacked, this, [this](int row) {
        ListView1->selectOnly(row);
        ListView1->scrollToRow(row);
    });
    // Delete and Enter on the list are its delete and edit commands.
    connect(ListView1, &ReportList::deleteKeyPressed, this, [this] {
        if (Button6->isEnabled())
            m_context.Errors.run(&m_context.Owner, [this] { Button6Click(); });
    });
    connect(m_searchBar, &ItemSearchBar::changed, this,
            guardedHandler(m_context, this, &ItemsPage::searchChanged));
    connect(ListView1, &ReportList::enterKeyPressed, this, [this] {
        if (Button4->isEnabled())
            m_context.Errors.run(&m_context.Owner, [this] { Button4Click(); });
    });
}

void ItemsPage::enableItemAdd()
{
    Button5->setEnabled(true);
}

void ItemsPage::selectFirstItemRow()
{
    if (ListView1->rowCount() >= 2)
        ListView1->selectOnly(0);
}

void ItemsPage::selectRow(int row)
{
    if (row >= 0 && row < ListView1->rowCount()) {
        showRow(row);
        ListView1->selectOnly(row);
    }
}

void ItemsPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_searchBar->setEnabled(isEnabled());
}

bool ItemsPage::rowPassesSearch(int row) const
{
    const savefile::SaveDocument* document = m_context.Editor.document();
    if (document == nullptr || row < 0 || static_cast<std::size_t>(row) >= document->Items.size())
        return true;
    return m_searchBar->shows(document->Items[static_cast<std::size_t>(row)].ID, ListView1->cell(row, 0),
                              ListView1->cell(row, 1));
}

void ItemsPage::showRow(int row)
{
    if (m_searchBar->narrows() && !ListView1->isShown(row))
        m_searchBar->clear();
}

void ItemsPage::searchChanged()
{
    ListView1->refilter();
    // Rows that the search hides are no longer selected.
    if (ListView1->selectedCount() == 0)
        itemRowsGone();
    else
        ListView1SelectItem();
}

void ItemsPage::ListView1SelectItem()
{
    // The buttons follow selection notifications: any change enables them,
    // only a click beside the rows or a delete disables them. Edit is for
    // one row: off while several are selected.
    Button4->setEnabled(ListView1->selectedCount() <= 1);
    Button6->setEnabled(true);
}

void ItemsPage::ListView1Click()
{
    if (ListView1->selectedCount() == 0) {
        Button4->setEnabled(false);
        Button6->setEnabled(false);
    }
}

void ItemsPage::ListView1DblClick()
{
    if (ListView1->selectedCount() == 1)
        Button4Click();
}

void ItemsPage::itemRowsGone()
{
    Button4->setEnabled(false);
    Button6->setEnabled(false);
}

void ItemsPage::Button4Click()
{
    const int row = ListView1->selectedRow();
    if (row < 0 || ListView1->selectedCount() > 1 || !m_context.Editor.document() || Form2 == nullptr)
        return;
    if (!tablesNeededAreInUse(m_context))
        return;
    const std::uint32_t id = m_context.Editor.document()->Items[static_cast<std::size_t>(row)].ID;
    if (m_context.ItemIndex.findForRecordId(id) == nullptr) {
        m_context.Errors.showError(&m_context.Owner, translated(UnknownItemEditMessage).arg(MakerUrl()));
        return;
    }
    Form2->openForEdit(row);
}

void ItemsPage::Button5Click()
{
    if (Form2 && tablesNeededAreInUse(m_context))
        Form2->openForAdd();
}

void ItemsPage::Button6Click()
{
    // Whatever the item editor shows is dropped, also when nothing is
    // deleted.
    if (Form2)
        Form2->hide();
    const QList<int> rows = ListView1->selectedRows();
    if (rows.isEmpty() || !m_context.Editor.document())
        return;
    const int place = ListView1->selectedPlace();
    m_context.Editor.removeItems({rows.begin(), rows.end()});
    Button4->setEnabled(false);
    Button6->setEnabled(false);
    // The row shown after it is selected, or the last when it was the last,
    // so that the next delete needs no click.
    ListView1->selectPlace(place);
}

} // namespace ui
