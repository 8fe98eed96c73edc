/*
 * Shows one party member's AoYi in a filtered list and passes add, edit and delete on to the
 * dialog or the save editor. The member picked in the selector goes to the model, the filter above
 * it decides the rows, and the handlers turn a list row back into a record index before they act
 * on the document. The list's selection enables edit and delete, while add waits for
 * enableAoYiAdd. Without a dialog from setAoYiDialog, edit and add do nothing.
 */
#include "ui/windows/AoYiPage.h"

#include "ui/document/AoYiListModel.h"
#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/QtConversions.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Growth.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace ui {

void AoYiPage::setAoYiDialog(TForm3* dialog)
{
    // A dialog handed over earlier must no longer move the focus here, and handing over the same
    // one twice must not connect it twice.
    if (Form3)
        disconnect(Form3, nullptr, this, nullptr);
    Form3 = dialog;
    // After the editor the list has the focus again, not the first control
    // of the window.
    if (Form3)
        connect(Form3, &TForm3::ownerGivenBack, this, [this] { ListView2->setFocus(Qt::OtherFocusReason); });
}

AoYiPage::AoYiPage(const DialogContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    // The controls and models come first, because connectHandlers uses them as senders.
    setupControls();
    connectHandlers();
}

void AoYiPage::growWith(Growth& growth)
{
    // The list takes the room; the buttons stay below it, spread across.
    growth.add(ListView2, Growth::Widens | Growth::Heightens);
    growth.add(Button9, Growth::MovesDown);
    growth.add(Button7, Growth::StaysCentred | Growth::MovesDown);
    growth.add(Button8, Growth::MovesRight | Growth::MovesDown);
}

void AoYiPage::setupControls()
{
    setObjectName(QStringLiteral("TabSheet4"));
    QLabel* Label22 = makeLabel(this, "Label22", staticMetaObject, QT_TR_NOOP("人物"), 121, 19);
    ComboBox2 = makeDropDown(this, "ComboBox2", {151, 16, 170, 20});
    // The same key as the character page's member selector.
    NameBox(Label22, ComboBox2, 'B');

    m_aoYiModel = new AoYiListModel(m_context.Editor, m_context.TablesInUse, this);
    m_aoYiRows = new KnownAoYiFilter(m_context.Editor, m_context.TablesInUse, *m_aoYiModel, this);
    ListView2 = new ReportList(this);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setGeometry(20, 42, 405, 223);
    ListView2->setModel(m_aoYiRows);
    ListView2->setColumnWidths({50, 160, 160});
    ListView2->setGridLines(true);
    ListView2->setAccessibleName(tr("奥义列表"));

    Button9 = makeButton(this, "Button9", tr("编辑奥义"), {20, 280, 125, 33});
    Button7 = makeButton(this, "Button7", tr("删除奥义"), {160, 280, 125, 33});
    Button8 = makeButton(this, "Button8", tr("添加奥义"), {300, 280, 125, 33});
    // Nothing is selected yet, so edit and delete start disabled.
    for (QPushButton* button : {Button9, Button7, Button8})
        button->setEnabled(false);
}

void AoYiPage::connectHandlers()
{
    // A pick by the user refills the list; selecting in code does not.
    connect(ComboBox2, &QComboBox::activated, this,
            guardedHandler(m_context, this, &AoYiPage::ComboBox2Change));
    connect(ListView2, &ReportList::rowSelectionChanged, this,
            guardedHandler(m_context, this, &AoYiPage::ListView2SelectItem));
    connect(ListView2, &ReportList::listClicked, this,
            guardedHandler(m_context, this, &AoYiPage::ListView2Click));
    connect(ListView2, &ReportList::listDoubleClicked, this,
            guardedHandler(m_context, this, &AoYiPage::ListView2DblClick));
    connect(ListView2, &ReportList::rowsGone, this, guardedHandler(m_context, this, &AoYiPage::aoYiRowsGone));
    // Delete and Enter on the list are its delete and edit commands.
    connect(ListView2, &ReportList::deleteKeyPressed, this, [this] {
        // The key reaches the list whatever the button's state, so the button's rule is checked
        // here as well.
        if (Button7->isEnabled())
            m_context.Errors.run(&m_context.Owner, [this] { Button7Click(); });
    });
    connect(ListView2, &ReportList::enterKeyPressed, this, [this] {
        if (Button9->isEnabled())
            m_context.Errors.run(&m_context.Owner, [this] { Button9Click(); });
    });
    // An AoYi just added (or brought back) is selected and shown; of those
    // added at once, the last.
    connect(&m_context.Editor, &SaveEditor::aoYiInserted, this, [this](int member, int, int last) {
        // Records inserted for a member who is not shown give -1, as does a record that the filter
        // leaves out, and the selection then stays as it is.
        const int row = member == m_aoYiModel->member() ? aoYiRowOfRecord(last) : -1;
        if (row >= 0) {
            ListView2->selectOnly(row);
            ListView2->scrollToRow(row);
        }
    });
    // The member selector names each member as it is named now.
    connect(&m_context.Editor, &SaveEditor::roleChanged, this, [this](int member) {
        m_context.Errors.run(&m_context.Owner, [&] {
            const QString entry = m_context.Editor.memberEntryText(member);
            // The selector may not be filled yet, in which case there is no entry to rename.
            if (member < ComboBox2->count() && ComboBox2->itemText(member) != entry)
                ComboBox2->setItemText(member, entry);
        });
    });
    // Other tables rebuild every row: none is selected.
    connect(&m_context.TablesInUse, &GameTables::replaced, this,
            guardedHandler(m_context, this, &AoYiPage::aoYiRowsGone));
    connect(Button9, &QPushButton::clicked, this, guardedHandler(m_context, this, &AoYiPage::Button9Click));
    connect(Button7, &QPushButton::clicked, this, guardedHandler(m_context, this, &AoYiPage::Button7Click));
    connect(Button8, &QPushButton::clicked, this, guardedHandler(m_context, this, &AoYiPage::Button8Click));
}

void AoYiPage::fillMemberSelector()
{
    ComboBox2->clear();
    // Entries are added in member order, so an entry's index is the member's number;
    // ComboBox2Change and showRecord rely on this.
    for (int member = 0; member < savefile::PartySize; ++member)
        ComboBox2->addItem(m_context.Editor.memberEntryText(member));
    ComboBox2->setCurrentIndex(0);
}

void AoYiPage::enableAoYiAdd()
{
    Button8->setEnabled(true);
}

void AoYiPage::ComboBox2Change()
{
    // The index is -1 while the selector is empty.
    const int member = ComboBox2->currentIndex();
    if (!m_context.Editor.document() || member < 0 || member >= savefile::PartySize)
        return;
    m_aoYiModel->setMember(member);
}

// Selects a record of any member. The member is switched first, since the row can only be looked
// up among the records the model holds at that moment; the handler is called by hand because
// setCurrentIndex does not emit activated.
void AoYiPage::showRecord(int member, int record)
{
    if (ComboBox2->currentIndex() != member) {
        ComboBox2->setCurrentIndex(member);
        ComboBox2Change();
    }
    const int row = aoYiRowOfRecord(record);
    if (row >= 0)
        ListView2->selectOnly(row);
}

int AoYiPage::shownMember() const
{
    return m_aoYiModel->member();
}

// Gives the record index behind a list row, or -1 for a row outside the list. The two differ once
// the filter hides something: with records 0, 2 and 3 shown in that order, row 1 is record 2.
int AoYiPage::aoYiRecordOfRow(int row) const
{
    if (row < 0 || row >= m_aoYiRows->rowCount())
        return -1;
    return m_aoYiRows->mapToSource(m_aoYiRows->index(row, 0)).row();
}

// The reverse of aoYiRecordOfRow: with records 0, 2 and 3 shown, record 2 gives row 1, and the
// hidden record 1 gives -1.
int AoYiPage::aoYiRowOfRecord(int record) const
{
    if (record < 0 || record >= m_aoYiModel->rowCount())
        return -1;
    const QModelIndex row = m_aoYiRows->mapFromSource(m_aoYiModel->index(record, 0));
    return row.isValid() ? row.row() : -1;
}

// Only enables; ListView2Click turns the buttons off when a click leaves nothing selected.
void AoYiPage::ListView2SelectItem()
{
    Button7->setEnabled(true);
    Button9->setEnabled(true);
}

void AoYiPage::ListView2Click()
{
    if (ListView2->selectedCount() == 0) {
        Button7->setEnabled(false);
        Button9->setEnabled(false);
    }
}

void AoYiPage::ListView2DblClick()
{
    if (ListView2->selectedCount() == 1)
        Button9Click();
}

void AoYiPage::aoYiRowsGone()
{
    Button7->setEnabled(false);
    Button9->setEnabled(false);
}

void AoYiPage::Button9Click()
{
    // Editing needs exactly one row, and the tables are asked about last, only when there is
    // something to open.
    if (ListView2->selectedCount() != 1 || Form3 == nullptr || !tablesNeededAreInUse(m_context))
        return;
    const int record = aoYiRecordOfRow(ListView2->selectedRow());
    if (record >= 0)
        Form3->openForRename(m_aoYiModel->member(), static_cast<std::size_t>(record));
}

void AoYiPage::Button8Click()
{
    // A negative member means that the model shows nobody to add to.
    if (Form3 != nullptr && m_aoYiModel->member() >= 0 && tablesNeededAreInUse(m_context))
        Form3->openForAdd(m_aoYiModel->member());
}

void AoYiPage::Button7Click()
{
    // Whatever the item editor shows is dropped, also when nothing is
    // deleted.
    if (Form2 != nullptr)
        Form2->hide();
    const int record = aoYiRecordOfRow(ListView2->selectedRow());
    if (record < 0 || !m_context.Editor.document())
        return;
    // Read before the removal, which changes the rows and with them the selection.
    const int place = ListView2->selectedPlace();
    m_context.Editor.removeAoYi(m_aoYiModel->member(), static_cast<std::size_t>(record));
    // Disabled before the next row is selected, so that ListView2SelectItem can enable them again;
    // in the other order they would end up disabled beside a selected row, and the Delete key
    // would do nothing.
    Button7->setEnabled(false);
    Button9->setEnabled(false);
    // The row shown after it is selected, or the last when it was the last,
    // so that the next delete needs no click.
    ListView2->selectPlace(place);
}

} // namespace ui
